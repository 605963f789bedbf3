#include "foundation/util/Utf8Prefix.h"

#include <cstdint>

namespace quillora {

std::string_view utf8Prefix(std::string_view text, size_t size) {
  if (text.size() <= size) return text;
  // A continuation byte (10xxxxxx) at the cut means the character began before it.
  while (size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

}  // namespace quillora
