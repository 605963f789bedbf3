/*
 * Pulls a movie from disk in small steps: loadFromFile reads the next few bytes, hands them to the
 * base reader as its image and moves filePosition_ on, and the inherited read functions then
 * decode that image. openHeader has to succeed first, because it leaves filePosition_ at the first
 * tag, where readTag carries on. A compressed movie is inflated to a temporary path and openHeader
 * runs again on that copy.
 */
#include "swf/SwfFileReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "foundation/util/FileContents.h"
#include "swf/SwfCompression.h"
#include "swf/SwfRecord.h"
#include "swf/SwfRect.h"

namespace quillora {
namespace {

// The low six bits of a tag's first word hold its length, the rest its code: 0x0243 is code 9 with
// 3 bytes. All six bits set mean that a 32-bit length follows.
constexpr uint32_t longTagLength = 0x3F;

}  // namespace

SwfFileReader::~SwfFileReader() {
  close();
}

void SwfFileReader::close() {
  SwfReader::close();
  file_.reset();
  // Empty for a movie that was stored plain, so the caller's own file is not deleted here.
  if (!inflated_.empty()) {
    inflated_.deleteFile();
    inflated_.clear();
  }
}

void SwfFileReader::frameSize(int32_t& width, int32_t& height) const {
  width = xmax_ - xmin_;
  height = ymax_ - ymin_;
}

bool SwfFileReader::loadFromFile(uint32_t count) {
  // The sum has 64 bits, so a huge count cannot wrap past this check, which also comes before the
  // allocation. On failure the position and the image stay as they were; a count of 0 succeeds
  // even at the end of the file.
  if (!file_ || filePosition_ + count > fileSize_) return false;
  std::vector<uint8_t> bytes(count);
  if (::fseeko(file_.get(), static_cast<off_t>(filePosition_), SEEK_SET) != 0) return false;
  if (count > 0 && std::fread(bytes.data(), 1, count, file_.get()) != count) return false;
  filePosition_ += count;
  setImage(std::move(bytes));
  return true;
}

bool SwfFileReader::openHeader(const PathString& path, bool checkSignature) {
  close();
  reset();
  version_ = 0;
  fileLength_ = 0;
  frameRate_ = 0.0f;
  xmin_ = xmax_ = ymin_ = ymax_ = 0;
  filePosition_ = 0;
  const PathString absolute = path.toAbsolute();
  file_ = openPlainFile(absolute);
  struct stat info {};
  if (!file_ || ::fstat(::fileno(file_.get()), &info) != 0) {
    close();
    return false;
  }
  fileSize_ = static_cast<uint32_t>(
      std::min<uintmax_t>(static_cast<uintmax_t>(info.st_size), std::numeric_limits<uint32_t>::max()));

  bool ok = true;
  if (checkSignature) {
    ok = loadFromFile(4);
    const uint8_t first = readU8();
    if (ok && first == 'C') {
      SwfReader::close();
      // The header is read from the plain form, which stays until close().
      const PathString inflated = inflatedMoviePath();
      if (inflated.empty()) return false;
      if (!decompressSwfFile(absolute, inflated, true)) {
        inflated.deleteFile();
        return false;
      }
      // The nested call starts with close(), which deletes whatever inflated_ names. The path is
      // therefore stored only after the call has returned.
      if (!openHeader(inflated, checkSignature)) {
        inflated.deleteFile();
        return false;
      }
      inflated_ = inflated;
      wasCompressed_ = true;
      return true;
    }
    ok = ok && first == 'F' && readU8() == 'W' && readU8() == 'S';
    version_ = header_.version = readU8();
  }
  ok = ok && loadFromFile(4);
  fileLength_ = header_.fileLength = readU32();

  // The rectangle's bit count is in the top five bits of its first byte; the whole
  // record is read at once.
  ok = ok && loadFromFile(1);
  const uint32_t bits = readU8() >> 3;
  if (ok) filePosition_ -= 1;  // the byte is the record's first
  // Four fields of that width follow the five-bit count, rounded up to whole bytes: 15 bits each
  // make 65 bits, so 9 bytes.
  ok = ok && loadFromFile((5 + 4 * bits + 7) / 8);
  SwfRect frame;
  frame.read(*this);
  xmin_ = frame.xmin;
  xmax_ = frame.xmax;
  ymin_ = frame.ymin;
  ymax_ = frame.ymax;
  header_.frameSize = frame;

  ok = ok && loadFromFile(2);
  const uint8_t fraction = readU8();
  const uint8_t integer = readU8();
  frameRate_ = header_.frameRate = static_cast<float>(integer) + static_cast<float>(fraction) / 256.0f;

  ok = ok && loadFromFile(2);
  frameCounter_ = header_.frameCount = readU16();
  setImage({});
  if (!ok) close();
  return ok;
}

// An End tag gets no special treatment here; the caller has to stop at it.
std::unique_ptr<SwfTag> SwfFileReader::readTag() {
  if (!loadFromFile(2)) return nullptr;
  const uint16_t word = readU16();
  const uint16_t code = static_cast<uint16_t>(word >> 6);
  uint32_t length = word & longTagLength;
  if (length == longTagLength) {
    if (!loadFromFile(4)) return nullptr;
    length = readU32();
  }
  // Only the body is loaded, and never more than the file holds.
  length = static_cast<uint32_t>(std::min<uint64_t>(length, fileSize_ - filePosition_));
  // After the clamp, a tag that claims 500 bytes with 120 left is read with those 120.
  if (!loadFromFile(length)) return nullptr;
  tagLength_ = length;
  std::unique_ptr<SwfTag> tag = createTag(code, length);
  if (!tag) return nullptr;
  // filePosition_ is already past the body, so the next tag's start does not depend on how much
  // this call consumes.
  tag->read(*this);
  alignByte();
  setImage({});
  return tag;
}

}  // namespace quillora
