/*
 * Range-checks 64-bit values before they are narrowed to 16 bits.
 */
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

uint32_t checkedField(int64_t value, int64_t minimum, int64_t maximum, const char* field) {
  if (value < minimum || value > maximum) {
    throw CodeGenException(std::string(field) + " " + std::to_string(value) +
                           " does not fit its 16-bit field");
  }
  // A negative offset becomes its two's complement: -5 gives 0xFFFB.
  return static_cast<uint32_t>(value) & 0xFFFFu;
}

}  // namespace quillora
