/*
 * Rings the toolkit's bell and counts the calls in a never-reset total.
 */
#include "foundation/ui/MessageBeep.h"

#include <wx/utils.h>

namespace quillora {

namespace {
unsigned beeps = 0;
}

void messageBeep() {
  ++beeps;
  wxBell();
}

unsigned messageBeepCount() {
  return beeps;
}

}  // namespace quillora
