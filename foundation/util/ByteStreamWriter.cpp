/*
 * Packs integers, bit fields and strings into a growing byte buffer. Bits collect in a pending
 * byte beside the buffer; integer, string and raw byte writes first flush it, so these start on a
 * byte boundary and written order is kept. The byte order setting affects what goes through
 * writeInteger, while the code units of wide strings are put down low byte first regardless. Bytes
 * enter the buffer through appendByte or writeBytes, which keep the count in step with it.
 */
#include "foundation/util/ByteStreamWriter.h"

#include <algorithm>

namespace quillora {

ByteStreamWriter::~ByteStreamWriter() = default;

void ByteStreamWriter::appendByte(uint8_t byte) {
  buffer_.push_back(byte);
  ++byteCount_;
}

void ByteStreamWriter::appendBits(const ByteStreamWriter& other, uint32_t bitCount) {
  if (&other == this) {
    // Reading the buffer this appends to: work from a copy.
    const ByteStreamWriter copy = *this;
    appendBits(copy, bitCount);
    return;
  }
  // The other writer's bits are its buffer followed by its pending bits; a full pending
  // byte is whole bits too, so it is taken like any other.
  const uint64_t available = uint64_t{8} * other.buffer_.size() + other.pendingBitCount_;
  // With 2 bytes in the other buffer, 3 pending bits and 20 bits asked for, 19 are available: 2
  // whole bytes are copied and the remaining 3 bits come from the top of the pending byte, shifted
  // right by 5.
  const uint64_t wanted = std::min<uint64_t>(bitCount, available);
  // The cap matters when the other writer has 8 pending bits: they make a whole byte that is not
  // in its buffer, so rest becomes 8 and the pending byte is taken unshifted.
  const size_t wholeBytes = std::min<size_t>(static_cast<size_t>(wanted / 8), other.buffer_.size());
  // Going through writeBits rather than copying bytes lets the bits join on behind a partly filled
  // pending byte here.
  for (size_t i = 0; i < wholeBytes; ++i) writeBits(other.buffer_[i], 8);
  const auto rest = static_cast<uint32_t>(wanted - uint64_t{8} * wholeBytes);
  if (rest == 0) return;
  if (wholeBytes < other.buffer_.size())
    writeBits(static_cast<uint32_t>(other.buffer_[wholeBytes]) >> (8 - rest), rest);
  else
    writeBits(static_cast<uint32_t>(other.pendingByte_) >> (8 - rest), rest);
}

void ByteStreamWriter::appendAll(const ByteStreamWriter& other) {
  appendBits(other, other.pendingBitCount_ + 8 * other.byteCount_);
}

// Bits fill the pending byte from the top: the value 5 in 3 bits on an empty writer leaves 101 in
// the high bits, 0xA0, with 3 pending.
void ByteStreamWriter::writeBits(uint32_t value, uint32_t bitCount) {
  bitCount = std::min<uint32_t>(bitCount, 32);
  for (uint32_t bit = bitCount; bit-- > 0;) {
    // A full byte moves to the buffer when the next bit arrives, not when its eighth bit is set.
    // After exactly 8 bits it is therefore still pending, and byteCount() does not include it
    // until then or a flush.
    if (pendingBitCount_ == 8) {
      appendByte(pendingByte_);
      pendingByte_ = 0;
      pendingBitCount_ = 0;
    }
    if (value >> bit & 1) pendingByte_ |= static_cast<uint8_t>(0x80 >> pendingBitCount_);
    ++pendingBitCount_;
  }
}

// Writes the low byteCount bytes of the value and drops higher ones. For 0x1234 in 2 bytes the
// shifts are 0 and 8, giving 34 12, or 8 and 0 with big-endian set, giving 12 34.
void ByteStreamWriter::writeInteger(uint32_t value, int byteCount) {
  flushBits();
  for (int i = 0; i < byteCount; ++i) {
    const int shift = 8 * (bigEndian_ ? byteCount - 1 - i : i);
    appendByte(static_cast<uint8_t>(value >> shift));
  }
}

void ByteStreamWriter::writeUInt32(uint32_t value) {
  writeInteger(value, 4);
}

void ByteStreamWriter::writeInt32(int32_t value) {
  writeInteger(static_cast<uint32_t>(value), 4);
}

void ByteStreamWriter::writeUInt16(uint32_t value) {
  writeInteger(value, 2);
}

void ByteStreamWriter::writeInt16(int32_t value) {
  writeInteger(static_cast<uint32_t>(value), 2);
}

uint32_t ByteStreamWriter::writeUInt8(uint32_t value) {
  writeInteger(value, 1);
  return byteCount_;
}

uint32_t ByteStreamWriter::writeInt8(int32_t value) {
  return writeUInt8(static_cast<uint32_t>(value));
}

void ByteStreamWriter::writeByte(uint32_t value) {
  writeInteger(value, 1);
}

void ByteStreamWriter::writeChar(int32_t value) {
  writeByte(static_cast<uint32_t>(value));
}

void ByteStreamWriter::writeShort(int32_t value) {
  writeInt16(value);
}

void ByteStreamWriter::writeLong(int32_t value) {
  writeInt32(value);
}

uint32_t ByteStreamWriter::size() const {
  return static_cast<uint32_t>(buffer_.size()) + (pendingBitCount_ > 0 ? 1 : 0);
}

// The pointer holds until the buffer next grows. With flush set, the pending byte reported is 0,
// since it has already moved into the buffer.
const uint8_t* ByteStreamWriter::data(bool flush, uint8_t* pendingByte) {
  if (flush) flushBits();
  if (pendingByte) *pendingByte = pendingByte_;
  return buffer_.empty() ? nullptr : buffer_.data();
}

void ByteStreamWriter::flushBits() {
  // Returning early makes a repeated flush harmless: no padding byte is added on a byte boundary.
  if (pendingBitCount_ == 0) return;
  appendByte(pendingByte_);
  pendingByte_ = 0;
  pendingBitCount_ = 0;
}

void ByteStreamWriter::writeBytes(std::span<const uint8_t> source) {
  // Completing the bits first keeps the bytes in the order they were written.
  flushBits();
  // The source must not lie inside this writer's own buffer, because inserting may move the
  // storage it points to.
  buffer_.insert(buffer_.end(), source.begin(), source.end());
  byteCount_ += static_cast<uint32_t>(source.size());
}

void ByteStreamWriter::writeBytes(const void* source, int32_t count) {
  if (!source || count <= 0) return;
  writeBytes(std::span<const uint8_t>(static_cast<const uint8_t*>(source), static_cast<size_t>(count)));
}

void ByteStreamWriter::writeCountedBytes(const PascalString& source) {
  // The explicit span selects the other overload; passing source itself would call this one again.
  writeCountedBytes(std::span<const uint8_t>(source));
}

void ByteStreamWriter::writeCountedBytes(std::span<const uint8_t> source) {
  flushBits();
  if (source.empty()) {
    appendByte(0);
    return;
  }
  // The count is lowered to the bytes present: a span of 5, 'a', 'b' is written as 2, 'a', 'b'.
  const uint8_t count = static_cast<uint8_t>(std::min<size_t>(source[0], source.size() - 1));
  appendByte(count);
  writeBytes(source.subspan(1, count));
}

void ByteStreamWriter::writeString(std::string_view text) {
  flushBits();
  // The cut keeps the length within the two bytes written for it. That length follows the writer's
  // byte order, unlike the one in writeWideStringLong.
  const size_t length = std::min<size_t>(text.size(), 65535);
  writeInt16(static_cast<int32_t>(length));
  writeBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), length));
}

void ByteStreamWriter::writeString(const char* text) {
  writeString(text ? std::string_view(text) : std::string_view());
}

void ByteStreamWriter::writeWideStringShort(std::string_view text) {
  // Cutting the bytes before converting is enough, as toWideString makes one code unit from each
  // byte; a 300-byte text gives 255 units and the count fits its byte.
  const std::u16string wide = toWideString(text.substr(0, 255));
  writeByte(static_cast<uint32_t>(wide.size()));
  for (char16_t unit : wide) {
    appendByte(static_cast<uint8_t>(unit));
    appendByte(static_cast<uint8_t>(unit >> 8));
  }
}

void ByteStreamWriter::writeWideStringLong(std::string_view text) {
  const std::u16string wide = toWideString(text.substr(0, 65535));
  writeByte(0xFF);
  // Always little-endian, like the code units after it.
  appendByte(static_cast<uint8_t>(wide.size()));
  appendByte(static_cast<uint8_t>(wide.size() >> 8));
  for (char16_t unit : wide) {
    appendByte(static_cast<uint8_t>(unit));
    appendByte(static_cast<uint8_t>(unit >> 8));
  }
}

}  // namespace quillora
