#include "fla/FlaScript.h"

namespace quillora {

void FlaScript::appendLine(std::string_view text) {
  text_.append(text);
  lines_.emplace_back(text);
}

}  // namespace quillora
