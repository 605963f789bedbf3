#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillora {

class SwfRecord;

// Number of bits a value of the given magnitude needs: its binary digits (0 for 0),
// plus one for the sign when signed. Groups of signed fields pass their largest |value|.
int bitsForValue(uint32_t magnitude, bool isSigned);

// Growable byte vector with a pending-bit accumulator, so that bit fields and whole
// bytes can be mixed in one stream. Carries the SWF version records are written for
// and the no-sound flag that sprites honour.
class SwfOutputBuffer {
public:
  explicit SwfOutputBuffer(uint8_t version = 4) { init(version); }

  SwfOutputBuffer& init(uint8_t version);
  void reset();
  void release();
  void reserve(size_t byteCount) { bytes_.reserve(byteCount); }
  uint32_t capacity() const { return static_cast<uint32_t>(bytes_.capacity()); }

  // Stored bytes only; a partly filled pending byte is not counted until flushed.
  uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

  void flushBits();
  const std::vector<uint8_t>& bytes();

  void writeU8(uint8_t value);
  void writeU16(uint16_t value);
  void writeS16(int16_t value) { writeU16(static_cast<uint16_t>(value)); }
  void writeU32(uint32_t value);
  void writeBits(uint32_t value, int count);
  void appendBits(SwfOutputBuffer& other);
  void appendBytes(std::span<const uint8_t> range);
  void writeString(std::string_view text);
  void append(SwfOutputBuffer& other);
  uint32_t writeRecord(SwfRecord* record);

  uint8_t version() const { return version_; }
  void setVersion(uint8_t version) { version_ = version; }
  bool noSound() const { return noSound_; }
  void setNoSound(bool on) { noSound_ = on; }

private:
  void storePendingByte();

  uint8_t pendingBits_ = 0;
  int pendingCount_ = 0;
  std::vector<uint8_t> bytes_;
  uint8_t version_ = 4;
  bool noSound_ = false;
};

}  // namespace quillora
