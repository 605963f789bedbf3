/*
 * Builds SWF data in memory, mixing bit fields with little-endian whole bytes. Bits gather from
 * the top of a pending byte, and whole-byte writes flush it first, so their data starts on a byte
 * boundary. A value that does not fit its field marks the buffer, and the mark travels along when
 * the buffer is appended to another.
 */
#include "swf/SwfOutputBuffer.h"

#include "swf/SwfRecord.h"

#include <bit>

namespace quillora {

// A magnitude of 5 takes 3 bits, or 4 when signed.
int bitsForValue(uint32_t magnitude, bool isSigned) {
  return std::bit_width(magnitude) + (isSigned ? 1 : 0);
}

SwfOutputBuffer& SwfOutputBuffer::init(uint8_t version) {
  pendingBits_ = 0;
  pendingCount_ = 0;
  bytes_.clear();
  version_ = version;
  noSound_ = false;
  refusal_ = nullptr;
  return *this;
}

// Unlike init(), this keeps the version and the no-sound flag.
void SwfOutputBuffer::reset() {
  bytes_.clear();
  pendingBits_ = 0;
  pendingCount_ = 0;
  refusal_ = nullptr;
}

void SwfOutputBuffer::release() {
  reset();
  bytes_.shrink_to_fit();
}

void SwfOutputBuffer::storePendingByte() {
  bytes_.push_back(pendingBits_);
  pendingBits_ = 0;
  pendingCount_ = 0;
}

void SwfOutputBuffer::flushBits() {
  if (pendingCount_ > 0) storePendingByte();
}

const std::vector<uint8_t>& SwfOutputBuffer::bytes() {
  flushBits();
  return bytes_;
}

void SwfOutputBuffer::writeU8(uint8_t value) {
  flushBits();
  bytes_.push_back(value);
}

void SwfOutputBuffer::writeU16(uint16_t value) {
  flushBits();
  bytes_.push_back(static_cast<uint8_t>(value));
  bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void SwfOutputBuffer::writeU32(uint32_t value) {
  flushBits();
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

// Continues at the current bit with no padding in between. Pending bits sit at the top of their
// byte, so three bits 101 are held as 0xA0 and must be shifted right by 5 before they are written.
void SwfOutputBuffer::appendBits(SwfOutputBuffer& other) {
  if (other.refusal_ && !refusal_) refusal_ = other.refusal_;
  const int otherPending = other.pendingCount_;
  const uint8_t otherBits = other.pendingBits_;
  for (uint8_t byte : other.bytes_) writeBits(byte, 8);
  if (otherPending > 0) writeBits(static_cast<uint32_t>(otherBits >> (8 - otherPending)), otherPending);
  other.flushBits();
}

void SwfOutputBuffer::appendBytes(std::span<const uint8_t> range) {
  flushBits();
  bytes_.insert(bytes_.end(), range.begin(), range.end());
}

void SwfOutputBuffer::writeString(std::string_view text) {
  flushBits();
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void SwfOutputBuffer::append(SwfOutputBuffer& other) {
  if (other.refusal_ && !refusal_) refusal_ = other.refusal_;
  other.flushBits();
  appendBytes(other.bytes_);
}

void SwfOutputBuffer::writeField(int64_t value, const SwfField& field) {
  if (!field.holds(value)) {
    refuse(field);
    // Zeros of the field's full width keep the layout behind it in place: 256 in a one-byte field
    // stores one 0 byte.
    value = 0;
  }
  flushBits();
  const auto bits = static_cast<uint64_t>(value);
  for (int i = 0; i < field.bytes; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void SwfOutputBuffer::refuse(const SwfField& field) {
  // Only the address is kept, so the field must outlive its use here, as the constants in the
  // header do.
  if (!refusal_) refusal_ = &field;
}

uint32_t SwfOutputBuffer::writeRecord(SwfRecord* record) {
  return record ? record->write(*this) : 0;
}

}  // namespace quillora
