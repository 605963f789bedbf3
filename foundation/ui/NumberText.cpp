/*
 * Decides whether a text, or what a control holds, is a plain decimal number, by one pass over its
 * characters.
 */
#include "foundation/ui/NumberText.h"

#include "foundation/ui/Control.h"

namespace quillora {

namespace {
// Longer texts are no number a field takes.
constexpr int kNumberTextSize = 256;
}  // namespace

bool isNumberText(std::string_view text, bool fraction) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digits = false, point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && fraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // With a fraction allowed, "5." and ".5" pass; "-" and "." fail for want of a digit.
  return digits;
}

bool holdsNumber(const Control& field, bool fraction) {
  // Tested before the copy: a long text cut to the buffer could look like a number.
  if (field.getTextLength() >= kNumberTextSize) return false;
  char buffer[kNumberTextSize];
  field.getText(buffer, sizeof buffer);
  return isNumberText(buffer, fraction);
}

}  // namespace quillora
