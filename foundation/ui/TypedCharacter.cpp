/*
 * Judges a key event by its Unicode value and Ctrl state alone.
 */
#include "foundation/ui/TypedCharacter.h"

#include <wx/event.h>

namespace quillora {

namespace {

constexpr wxChar kFirstPrintable = 32;
constexpr wxChar kDelete = 127;

}  // namespace

bool typesText(const wxKeyEvent& event) {
  const wxChar character = event.GetUnicodeKey();
  // Backspace (8) fails the lower bound, a space (32) passes.
  return character != WXK_NONE && character >= kFirstPrintable && character != kDelete &&
         !event.ControlDown();
}

}  // namespace quillora
