/*
 * Stores numbers and strings byte by byte at a cursor that only moves forward, checking the
 * remaining room before each store.
 */
#include "ascompiler/codegen/ActionWriter.h"

#include <bit>
#include <cstring>

#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

// Compares with the room left; position_ never passes capacity_, so the subtraction cannot wrap.
void ActionWriter::ensure(size_t bytes) const {
  if (bytes > capacity_ - position_) throw CodeGenException("an action wrote more bytes than it measured");
}

void ActionWriter::putU8(uint32_t value) {
  ensure(1);
  start_[position_++] = static_cast<uint8_t>(value);
}

void ActionWriter::putU16(uint32_t value) {
  ensure(2);
  start_[position_++] = static_cast<uint8_t>(value);
  start_[position_++] = static_cast<uint8_t>(value >> 8);
}

void ActionWriter::putU32(uint32_t value) {
  putU16(value);
  putU16(value >> 16);
}

// For example, 1.0 is 0x3FF0000000000000 and is written as 00 00 F0 3F 00 00 00 00.
void ActionWriter::putDouble(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  putU32(static_cast<uint32_t>(bits >> 32));
  putU32(static_cast<uint32_t>(bits));
}

void ActionWriter::putString(std::string_view text) {
  ensure(text.size() + 1);
  // An empty view may hold a null pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(start_ + position_, text.data(), text.size());
  position_ += text.size();
  start_[position_++] = 0;
}

}  // namespace quillora
