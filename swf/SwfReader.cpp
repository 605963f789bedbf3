/*
 * Turns a movie, from a file or from memory, into a byte image and then into a list of tag
 * objects. Both sources end in acceptImage, which trims the image, reads the header and leaves the
 * position where the tag loop starts. That loop reads a tag header, narrows the readable limit to
 * the tag's body, lets the tag read itself through the primitives, then restores the limit and
 * moves to the body's end. The primitives share one position, bit index and limit, so the order of
 * calls decides what each of them sees.
 */
#include "swf/SwfReader.h"

#include <algorithm>

#include "foundation/util/FileContents.h"
#include "foundation/util/UniqueTempFile.h"
#include "swf/FrameLabelTag.h"
#include "swf/RawTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfCompression.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {
namespace {

// Signature (or, unchecked, nothing) and the length field come before the header's rest.
constexpr size_t signatureSize = 4;
constexpr size_t lengthFieldSize = 4;
// Signature and length field together. The stored length counts both, even when the image starts
// without a signature.
constexpr uint32_t prefixSize = 8;
// All six length bits set announce a 32-bit length after the header word, so the short form covers
// bodies of 0 to 62 bytes.
constexpr uint32_t longTagLength = 0x3F;
// The header stores the file's length in 32 bits.
constexpr uintmax_t kLargestMovieFile = 0xFFFFFFFFu;

uint32_t littleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

SwfReader::SwfReader() {
  reset();
}

SwfReader::~SwfReader() {
  close();
}

void SwfReader::close() {}

PathString SwfReader::inflatedMoviePath() {
  PathString path;
  createUniqueTempFile(inflatedMovieFileName, path);
  return path;
}

// Forgets the tag pointers without deleting the tags, so take or clear them before loading another
// movie. The header and spriteNesting keep their values.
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
  // Asking for the bytes also flushes the buffer's pending bits, so the last byte is padded with
  // zero bits. No header is read: the position stays at 0, ready for a record.
  setImage(buffer.bytes());
  return true;
}

bool SwfReader::parseMemory(std::span<const uint8_t> bytes, bool checkSignature, uint32_t lengthOverride,
                            bool parse) {
  reset();
  if (checkSignature && !bytes.empty() && bytes[0] == 'C') {
    wasCompressed_ = true;  // compressed movies are only accepted from files
    return false;
  }
  if (!acceptImage(std::vector<uint8_t>(bytes.begin(), bytes.end()), checkSignature, lengthOverride, parse))
    return false;
  return true;
}

bool SwfReader::acceptImage(std::vector<uint8_t> data, bool checkSignature, uint32_t lengthOverride,
                            bool parse) {
  const size_t at = checkSignature ? signatureSize : 0;
  if (checkSignature && (data.size() < signatureSize || data[0] != 'F' || data[1] != 'W' || data[2] != 'S'))
    return false;
  if (data.size() < at + lengthFieldSize) return false;
  // An override of 0 means none. A total of 100 asks for 92 bytes after the prefix; if only 52 are
  // there, 52 are kept. A total below 8 asks for none, which keeps the subtraction from wrapping
  // round.
  const uint32_t total = lengthOverride != 0 ? lengthOverride : littleEndian32(data.data() + at);
  // The stored length counts from the signature; a length that claims more than there is
  // takes what there is.
  const size_t wanted = total >= prefixSize ? total - prefixSize : 0;
  const size_t available = data.size() - (at + lengthFieldSize);
  data.resize(at + lengthFieldSize + std::min(wanted, available));
  data.shrink_to_fit();
  setImage(std::move(data));
  // Must come before the tags, which are parsed from wherever the header read stops. A result of 0
  // counts as failure only when the signature is checked.
  if (header_.read(*this, checkSignature) == 0 && checkSignature) return false;
  if (parse) parseTags(nullptr, 0);
  return true;
}

bool SwfReader::openFile(const PathString& path, bool checkSignature, uint32_t lengthOverride, bool parse) {
  return loadFile(path, checkSignature, lengthOverride, false, parse);
}

bool SwfReader::openSummary(const PathString& path) {
  return loadFile(path, true, 0, true, false);
}

bool SwfReader::loadFile(const PathString& path, bool checkSignature, uint32_t lengthOverride, bool summary,
                         bool parse) {
  // Runs before the file is read, so a failed load leaves no image or tags of the previous movie
  // behind.
  reset();
  const PathString absolute = path.toAbsolute();
  close();
  // Sized by the file itself: the length field is believed only as far as the data goes.
  std::vector<uint8_t> data;
  if (!readFileContents(absolute, kLargestMovieFile, data)) return false;
  if (checkSignature && !data.empty() && data[0] == 'C') {
    data = {};
    // The plain form goes to a temporary file that is read like any movie and removed
    // again whatever the outcome.
    const PathString inflated = inflatedMoviePath();
    if (inflated.empty()) return false;
    if (!decompressSwfFile(absolute, inflated, true)) {
      inflated.deleteFile();
      return false;
    }
    // The nested call finds the plain signature in the inflated copy and takes the ordinary path
    // below.
    const bool result = loadFile(inflated, checkSignature, lengthOverride, summary, parse);
    inflated.deleteFile();
    // Set only after the nested load, whose reset() clears the flag.
    wasCompressed_ = true;
    return result;
  }
  // A summary holds back the full parse, so that parseSummary starts at the first tag.
  if (!acceptImage(std::move(data), checkSignature, lengthOverride, parse && !summary)) return false;
  if (summary) parseSummary();
  return true;
}

void SwfReader::parseSummary() {
  tags_.clear();
  uint16_t code = 0;
  uint32_t length = 0;
  while (readTagHeader(*this, code, length)) {
    const int64_t bodyEnd = position() + length;
    std::unique_ptr<SwfTag> tag;
    if (code == TagCode::SetBackgroundColor || code == TagCode::FrameLabel) {
      tag = createTag(code, length);
    } else {
      // Frames are counted here because these tags bypass createTag, which otherwise does the
      // counting.
      if (code == TagCode::ShowFrame) ++frameCounter_;
      tag = std::make_unique<RawTag>(code, length);
    }
    const int64_t outerLimit = setLimit(bodyEnd);
    tag->read(*this);
    setLimit(outerLimit);
    alignByte();
    if (position() != bodyEnd) seek(bodyEnd);
    tags_.push_back(tag.release());
    if (code == TagCode::End) break;
  }
}

bool SwfReader::readTagHeader(SwfReader& in, uint16_t& code, uint32_t& length) {
  if (in.bytesLeft() < 2) return false;
  const uint16_t word = in.readU16();
  // The code takes the upper ten bits and the length the lower six: 0x0243 is code 9 with a body
  // of 3 bytes.
  code = static_cast<uint16_t>(word >> 6);
  length = word & longTagLength;
  if (length == longTagLength) length = in.readU32();
  // A length running past the region is cut to it, so one bad tag cannot make the
  // parse read beyond the movie (or a sprite beyond its body).
  length = static_cast<uint32_t>(std::min<int64_t>(length, in.bytesLeft()));
  // Tags see the length after the cut, not the one stored in the file.
  in.setTagLength(length);
  return true;
}

void SwfReader::clearTags(bool deleteThem) {
  // Without the request nothing happens at all; the list keeps its tags.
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

// With a source, bytes, position and limit are the source's, while the tags and the ShowFrame
// count of createTag belong to this reader.
bool SwfReader::parseTags(SwfReader* source, int frameLimit) {
  SwfReader& in = source ? *source : *this;
  tags_.clear();
  int frames = 0;
  uint16_t code = 0;
  uint32_t length = 0;
  while (readTagHeader(in, code, length)) {
    const int64_t bodyEnd = in.position() + length;

    std::unique_ptr<SwfTag> tag = createTag(code, length);
    if (!tag) break;
    bool stop = code == TagCode::End;
    // A limit of 0 never stops the parse. The ShowFrame that reaches the limit is still read and
    // added to the list before the loop ends.
    if (code == TagCode::ShowFrame && frameLimit > 0 && ++frames == frameLimit) stop = true;

    // The body is read within its declared length and the parse goes on at its end,
    // whatever the tag consumed.
    const int64_t outerLimit = in.setLimit(bodyEnd);
    tag->read(in);
    in.setLimit(outerLimit);
    // Bit reads leave the position on the byte last used, so it has to be aligned before it is
    // compared with the body's end.
    in.alignByte();
    if (in.position() != bodyEnd) in.seek(bodyEnd);
    tags_.push_back(tag.release());
    if (stop) break;
  }
  return true;
}

int64_t SwfReader::setLimit(int64_t limit) {
  const int64_t old = limit_;
  // The limit can never pass the image's end, which the primitives rely on when they index the
  // image after checking only the limit.
  limit_ = std::clamp<int64_t>(limit, 0, static_cast<int64_t>(image_.size()));
  return old;
}

void SwfReader::seek(int64_t position) {
  // Clamped to the image, not to the current limit, so a seek may leave the region; reads there
  // find nothing left.
  position_ = std::clamp<int64_t>(position, 0, static_cast<int64_t>(image_.size()));
  bitIndex_ = 0;
}

void SwfReader::skip(int64_t count) {
  seek(position_ + count);
}

void SwfReader::alignByte() {
  // A bit index of 8 means the byte is used up but not yet passed, so a read ending exactly on a
  // byte boundary also moves on by one byte.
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
    // Past the limit the bits are 0, yet the position still advances, unlike in the whole-byte
    // reads.
    if (position_ < limit_) bit = (image_[static_cast<size_t>(position_)] >> (7 - bitIndex_)) & 1u;
    ++bitIndex_;
    value = (value << 1) | bit;
  }
  // Sign extension by subtraction: the five bits 11110 read as 30, and 30 - 32 gives -2. With 32
  // bits the final cast does the same.
  if (isSigned && count < 32 && (value & (1u << (count - 1)))) {
    return static_cast<int32_t>(static_cast<int64_t>(value) - (int64_t{1} << count));
  }
  return static_cast<int32_t>(value);
}

uint8_t SwfReader::peekByte() const {
  // Looks at the byte readU8 would return, which is the next one when the current byte is partly
  // read.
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
  // All or nothing: with a single byte left the result is 0 and that byte stays unread.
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

// Appends to the string in both forms, so the caller clears it first if old text must go.
void SwfReader::readString(std::string& out, uint32_t length) {
  alignByte();
  if (length > 0) {
    const int64_t take = std::min<int64_t>(length, bytesLeft());
    const auto begin = image_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::string text(begin, begin + static_cast<std::ptrdiff_t>(take));
    position_ += take;
    // Only one terminator is dropped; further zero bytes inside or at the end stay in the text.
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
  // A count larger than the region is cut to what is left, so compare the result with the count to
  // notice a short read.
  const int64_t take = std::min<int64_t>(count, bytesLeft());
  const auto begin = image_.begin() + static_cast<std::ptrdiff_t>(position_);
  out.insert(out.end(), begin, begin + static_cast<std::ptrdiff_t>(take));
  position_ += take;
  return static_cast<uint32_t>(take);
}

}  // namespace quillora
