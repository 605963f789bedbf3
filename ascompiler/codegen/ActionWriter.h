#pragma once
#include <cstdint>
#include <string_view>

namespace quillora {

// The output cursor of one generate. The code array is allocated with exactly the size
// the items measured; a write past its end means an item wrote more than it measured,
// which is a bug in that item: the writer refuses it (CodeGenException) instead of
// corrupting memory.
class ActionWriter {
 public:
  ActionWriter(int32_t version, uint8_t* start, size_t capacity)
      : version_(version), start_(start), capacity_(capacity) {}

  int32_t version() const { return version_; }
  size_t position() const { return position_; }

  void putU8(uint32_t value);
  void putU16(uint32_t value);  // little-endian, low 16 bits
  void putU32(uint32_t value);  // little-endian
  // The high 32 bits of the IEEE 754 pattern first, each word little-endian, as SWF 5
  // pushes doubles.
  void putDouble(double value);
  // The characters, then a zero byte.
  void putString(std::string_view text);

 private:
  void ensure(size_t bytes) const;

  int32_t version_;
  uint8_t* start_;
  size_t capacity_;
  size_t position_ = 0;
};

}  // namespace quillora
