#include "swf/SwfReader.h"

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

#include <algorithm>

namespace quillora {

SwfReader::SwfReader() { reset(); }

SwfReader::~SwfReader() = default;

void SwfReader::reset() {
  image_.clear();
  tags_.clear();
  position_ = 0;
  limit_ = 0;
  bitIndex_ = 0;
  frameCounter_ = 0;
  wasCompressed_ = false;
  tagLength_ = 0;
}

void SwfReader::setImage(std::vector<uint8_t> image) {
  image_ = std::move(image);
  position_ = 0;
  bitIndex_ = 0;
  limit_ = static_cast<int64_t>(image_.size());
}

bool SwfReader::loadBuffer(SwfOutputBuffer& buffer) {
  reset();
  setImage(buffer.bytes());
  return true;
}

bool SwfReader::parseMemory(std::span<const uint8_t> bytes, bool checkSignature, uint32_t lengthOverride,
                            bool parse) {
  reset();
  size_t at = 0;
  std::vector<uint8_t> image;
  if (checkSignature) {
    if (bytes.size() < 4) return false;
    if (bytes[0] == 'C') {
      wasCompressed_ = true;  // compressed movies are only accepted from files
      return false;
    }
    if (bytes[0] != 'F' || bytes[1] != 'W' || bytes[2] != 'S') return false;
    image.assign(bytes.begin(), bytes.begin() + 4);
    at = 4;
  }
  if (bytes.size() < at + 4) return false;
  const uint32_t stored = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                          static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
  const uint32_t total = lengthOverride != 0 ? lengthOverride : stored;
  // The stored length counts from the signature; a length that claims more than there is
  // takes what there is.
  const size_t wanted = total >= 8 ? total - 8 : 0;
  const size_t available = bytes.size() - (at + 4);
  image.insert(image.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + std::min(wanted, available)));
  setImage(std::move(image));
  if (header_.read(*this, checkSignature) == 0 && checkSignature) return false;
  if (parse) parseTags(nullptr, 0);
  return true;
}

void SwfReader::clearTags(bool deleteThem) {
  if (!deleteThem) return;
  for (SwfTag* tag : tags_) delete tag;
  tags_.clear();
}

std::vector<std::unique_ptr<SwfTag>> SwfReader::takeTags() {
  std::vector<std::unique_ptr<SwfTag>> owned;
  owned.reserve(tags_.size());
  for (SwfTag* tag : tags_) owned.emplace_back(tag);
  tags_.clear();
  return owned;
}

void SwfReader::frameSize(int32_t& width, int32_t& height) const {
  width = header_.frameWidth();
  height = header_.frameHeight();
}

bool SwfReader::parseTags(SwfReader* source, int frameLimit) {
  SwfReader& in = source ? *source : *this;
  tags_.clear();
  int frames = 0;
  while (in.bytesLeft() >= 2) {
    const uint16_t word = in.readU16();
    const uint16_t code = static_cast<uint16_t>(word >> 6);
    uint32_t length = word & 0x3F;
    if (length == 0x3F) length = in.readU32();
    // A length running past the region is cut to it, so one bad tag cannot make the
    // parse read beyond the movie (or a sprite beyond its body).
    length = static_cast<uint32_t>(std::min<int64_t>(length, in.bytesLeft()));
    in.setTagLength(length);
    const int64_t bodyEnd = in.position() + length;

    std::unique_ptr<SwfTag> tag = createTag(code, length);
    if (!tag) break;
    bool stop = code == TagCode::End;
    if (code == TagCode::ShowFrame && frameLimit > 0 && ++frames == frameLimit) stop = true;

    // The body is read within its declared length and the parse goes on at its end,
    // whatever the tag consumed.
    const int64_t outerLimit = in.setLimit(bodyEnd);
    tag->read(in);
    in.setLimit(outerLimit);
    in.alignByte();
    if (in.position() != bodyEnd) in.seek(bodyEnd);
    tags_.push_back(tag.release());
    if (stop) break;
  }
  return true;
}

int64_t SwfReader::setLimit(int64_t limit) {
  const int64_t old = limit_;
  limit_ = std::clamp<int64_t>(limit, 0, static_cast<int64_t>(image_.size()));
  return old;
}

void SwfReader::seek(int64_t position) {
  position_ = std::clamp<int64_t>(position, 0, static_cast<int64_t>(image_.size()));
  bitIndex_ = 0;
}

void SwfReader::skip(int64_t count) { seek(position_ + count); }

void SwfReader::alignByte() {
  if (bitIndex_ > 0) {
    ++position_;
    bitIndex_ = 0;
  }
}

int32_t SwfReader::readBits(int count, bool isSigned) {
  if (count <= 0) return 0;
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    if (bitIndex_ == 8) alignByte();
    uint32_t bit = 0;
    if (position_ < limit_) bit = (image_[static_cast<size_t>(position_)] >> (7 - bitIndex_)) & 1u;
    ++bitIndex_;
    value = (value << 1) | bit;
  }
  if (isSigned && count < 32 && (value & (1u << (count - 1)))) {
    return static_cast<int32_t>(static_cast<int64_t>(value) - (int64_t{1} << count));
  }
  return static_cast<int32_t>(value);
}

uint8_t SwfReader::peekByte() const {
  const int64_t at = position_ + (bitIndex_ > 0 ? 1 : 0);
  return at < limit_ ? image_[static_cast<size_t>(at)] : 0;
}

uint8_t SwfReader::readU8() {
  alignByte();
  if (position_ >= limit_) return 0;
  return image_[static_cast<size_t>(position_++)];
}

uint16_t SwfReader::readU16() {
  alignByte();
  if (bytesLeft() < 2) return 0;
  const size_t at = static_cast<size_t>(position_);
  position_ += 2;
  return static_cast<uint16_t>(image_[at] | image_[at + 1] << 8);
}

uint32_t SwfReader::readU32() {
  alignByte();
  if (bytesLeft() < 4) return 0;
  const size_t at = static_cast<size_t>(position_);
  position_ += 4;
  return static_cast<uint32_t>(image_[at]) | static_cast<uint32_t>(image_[at + 1]) << 8 |
         static_cast<uint32_t>(image_[at + 2]) << 16 | static_cast<uint32_t>(image_[at + 3]) << 24;
}

void SwfReader::readString(std::string& out, uint32_t length) {
  alignByte();
  if (length > 0) {
    const int64_t take = std::min<int64_t>(length, bytesLeft());
    const auto begin = image_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::string text(begin, begin + static_cast<std::ptrdiff_t>(take));
    position_ += take;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    out += text;
    return;
  }
  while (position_ < limit_) {
    const char c = static_cast<char>(image_[static_cast<size_t>(position_++)]);
    if (c == '\0') break;
    out += c;
  }
}

uint32_t SwfReader::readBytes(uint32_t count, std::vector<uint8_t>& out) {
  alignByte();
  const int64_t take = std::min<int64_t>(count, bytesLeft());
  const auto begin = image_.begin() + static_cast<std::ptrdiff_t>(position_);
  out.insert(out.end(), begin, begin + static_cast<std::ptrdiff_t>(take));
  position_ += take;
  return static_cast<uint32_t>(take);
}

}  // namespace quillora
