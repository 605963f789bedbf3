#pragma once
#include <antlr/ANTLRException.hpp>
#include <cstdint>
#include <string>

namespace quillora {

// A script that parses but cannot be turned into actions: a break or continue outside a
// loop, or a value that does not fit its 16-bit field (a branch over more than 32767
// bytes, a block or Push action longer than 65535 bytes). It travels like the front end's
// errors and is caught once, by generate, which then reports error code 4 and generates
// nothing.
class CodeGenException : public antlr::ANTLRException {
 public:
  explicit CodeGenException(const std::string& message) : antlr::ANTLRException(message) {}
  ~CodeGenException() throw() override = default;
};

// value as a 16-bit field; throws CodeGenException naming the field when it does not fit
// [minimum, maximum].
uint32_t checkedField(int64_t value, int64_t minimum, int64_t maximum, const char* field);
// Shorthands for the two kinds of 16-bit fields.
inline uint32_t checkedU16(int64_t value, const char* field) {
  return checkedField(value, 0, 0xFFFF, field);
}
inline uint32_t checkedOffset(int64_t value, const char* field) {
  return checkedField(value, -32768, 32767, field);
}

}  // namespace quillora
