#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillora {

class SwfRecord;

// A length or count field of a record: its width in bytes, whether it is signed, and the
// string-table sentence that refuses a movie whose value would not fit (a "%d" in it shows
// the largest value the field holds).
struct SwfField {
  uint8_t bytes;
  bool isSigned;
  uint32_t refusalText;

  constexpr int64_t largest() const {
    return isSigned ? (int64_t{1} << (8 * bytes - 1)) - 1 : (int64_t{1} << (8 * bytes)) - 1;
  }
  constexpr int64_t smallest() const { return isSigned ? -(int64_t{1} << (8 * bytes - 1)) : 0; }
  constexpr bool holds(int64_t value) const { return value >= smallest() && value <= largest(); }
};

// The payload length of an action record, and the constant pool's count.
inline constexpr SwfField kActionLengthField{2, false, 61612};
// How far a Jump or If moves, counted from the end of the record.
inline constexpr SwfField kBranchOffsetField{2, true, 61613};
// A button's offset to its condition actions and the size of each condition action.
inline constexpr SwfField kButtonActionField{2, false, 61614};
// The movie's frame count in its header.
inline constexpr SwfField kFrameCountField{2, false, 61617};
// Every other count or length: names, glyphs, styles, offsets.
inline constexpr SwfField kCount8Field{1, false, 61615};
inline constexpr SwfField kCount16Field{2, false, 61615};
inline constexpr SwfField kCount32Field{4, false, 61616};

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
  // Appends the low count bits of the value, most significant first (fields up to 32 bits
  // carry data; wider ones lead with zeros). Inline: shapes and placements call it per field.
  void writeBits(uint32_t value, int count);
  void appendBits(SwfOutputBuffer& other);
  void appendBytes(std::span<const uint8_t> range);
  void writeString(std::string_view text);
  void append(SwfOutputBuffer& other);
  uint32_t writeRecord(SwfRecord* record);

  // Lengths and counts go in with their true value. One the field cannot hold is never
  // cut: zeros stand in its place and the buffer is refused. The refusal sticks (reset and
  // init clear it), and append and appendBits hand it on, so a record built in a scratch
  // buffer refuses the tag, the sprite and the movie around it.
  void writeField(int64_t value, const SwfField& field);
  void refuse(const SwfField& field);
  // The first field refused since the buffer was emptied; null while everything fitted.
  const SwfField* refusal() const { return refusal_; }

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
  const SwfField* refusal_ = nullptr;
};

inline void SwfOutputBuffer::writeBits(uint32_t value, int count) {
  if (count <= 0) return;
  if (count > 32) {
    writeBits(0, count - 32);
    count = 32;
  }
  // The pending bits and the new ones are joined in one accumulator and whole bytes are
  // stored from it, keeping the last 1..8 bits pending. The bytes are those of placing
  // the bits one by one, most significant first, with a full pending byte stored only
  // when the next bit comes.
  if (pendingCount_ == 8) storePendingByte();
  const uint64_t fresh = value & ((uint64_t{1} << count) - 1);
  const uint64_t held = static_cast<uint64_t>(pendingBits_ >> (8 - pendingCount_));
  const uint64_t joined = held << count | fresh;
  int total = pendingCount_ + count;
  while (total > 8) {
    total -= 8;
    bytes_.push_back(static_cast<uint8_t>(joined >> total));
  }
  pendingCount_ = total;
  pendingBits_ = static_cast<uint8_t>((joined & ((1u << total) - 1u)) << (8 - total));
}

}  // namespace quillora
