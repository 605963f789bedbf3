#pragma once
#include <string_view>

namespace quillora {

class Control;

// Whether the whole text, white space around it aside, is one decimal number: an optional
// sign and digits, with a fraction only when allowed. "12-3", "abc" and an empty text are
// not, though Control::getInt reads a leading part of them.
bool isNumberText(std::string_view text, bool fraction);
// The same for the control's text.
bool holdsNumber(const Control& field, bool fraction);

}  // namespace quillora
