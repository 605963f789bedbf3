#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/util/Conversions.h"

namespace quillora {

// Builds a binary record in memory: 8, 16 and 32-bit integers, bit fields packed from
// the most significant bit down, length-prefixed strings and raw bytes. Every byte that
// reaches the buffer is counted, so byteCount() always equals the buffer length and a
// writer copied with appendAll() comes out whole. Writers derived from this one (the FLA
// archives) call the operations through the virtual table.
class ByteStreamWriter {
 public:
  ByteStreamWriter() = default;
  virtual ~ByteStreamWriter();

  // The first bitCount bits of the other writer (its buffer, then its pending bits), as
  // many as it holds.
  virtual void appendBits(const ByteStreamWriter& other, uint32_t bitCount);
  // Everything the other writer holds, its pending bits included.
  virtual void appendAll(const ByteStreamWriter& other);
  // The low bitCount bits of the value (at most 32), most significant first.
  virtual void writeBits(uint32_t value, uint32_t bitCount);
  virtual void writeUInt32(uint32_t value);
  virtual void writeInt32(int32_t value);
  virtual void writeUInt16(uint32_t value);
  virtual void writeInt16(int32_t value);
  // Return the new byte count.
  virtual uint32_t writeUInt8(uint32_t value);
  virtual uint32_t writeInt8(int32_t value);
  virtual void writeByte(uint32_t value);
  virtual void writeChar(int32_t value);
  virtual void writeShort(int32_t value);
  virtual void writeLong(int32_t value);

  // Bytes written so far, a partly or fully filled pending bit byte counting as one.
  uint32_t size() const;
  // The buffer start (null when empty); with flush the pending bits are completed first.
  // The pending byte is reported through pendingByte when it is given.
  const uint8_t* data(bool flush, uint8_t* pendingByte = nullptr);
  const std::vector<uint8_t>& bytes() const { return buffer_; }
  uint32_t byteCount() const { return byteCount_; }
  uint32_t pendingBitCount() const { return pendingBitCount_; }

  // Multi-byte integers are little-endian unless this is set.
  void setBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }
  bool bigEndian() const { return bigEndian_; }

  // Appends the pending byte (unwritten low bits 0) when bits are pending.
  void flushBits();
  // Raw bytes, after completing pending bits.
  void writeBytes(std::span<const uint8_t> source);
  void writeBytes(const void* source, int32_t count);
  // A byte-counted text as toPascalString makes it: the count byte and that many bytes.
  void writeCountedBytes(const PascalString& source);
  // The same from a span; a count byte beyond the span is lowered to what it holds.
  void writeCountedBytes(std::span<const uint8_t> source);
  // u16 length (texts beyond 65535 characters are cut), then the characters, no
  // terminator. A null text writes an empty one.
  void writeString(std::string_view text);
  void writeString(const char* text);
  // Byte n (at most 255), then n UTF-16LE code units of the code-page text.
  void writeWideStringShort(std::string_view text);
  // Byte FF, u16 n (at most 65535), then n UTF-16LE code units.
  void writeWideStringLong(std::string_view text);

 private:
  void appendByte(uint8_t byte);
  void writeInteger(uint32_t value, int byteCount);

  bool bigEndian_ = false;
  uint32_t pendingBitCount_ = 0;
  uint32_t byteCount_ = 0;
  std::vector<uint8_t> buffer_;
  uint8_t pendingByte_ = 0;
};

}  // namespace quillora
