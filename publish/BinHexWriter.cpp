#include "publish/BinHexWriter.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "foundation/ui/TextFile.h"
#include "foundation/util/FileContents.h"
#include "foundation/util/FileHandle.h"
#include "foundation/util/Utf8Prefix.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

constexpr char kAlphabet[] = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
constexpr uint8_t kMarker = 0x90;
// The longest putByte: two bytes of two characters each, each character possibly ending
// a line.
constexpr size_t kLongestPut = 8;

// A fork's file, opened as every file named from outside is; why it is not is noted for
// the message.
FileHandle openForkFile(const PathString& path) {
  ReadFailure failure;
  FileHandle file = openPlainFile(path, &failure);
  if (!file) noteReadFailure(failure);
  return file;
}

// The fork's length from the open file; false for anything BinHex cannot describe.
bool forkLength(std::FILE* file, uint32_t& length) {
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0) return false;
  if (info.st_size > 0xFFFFFFFFll) {
    noteReadFailure({ReadFailure::Kind::kTooLarge, 0, 0xFFFFFFFFu});
    return false;
  }
  length = static_cast<uint32_t>(info.st_size);
  return true;
}

// The name a Macintosh shows: the file name without its extension and without a second
// ".hqx", cut to the bytes a name may hold at a character's start.
std::string macintoshName(const PathString& output) {
  std::string name = output.getFileName(true);
  constexpr std::string_view hqx = ".hqx";
  if (name.size() >= hqx.size()) {
    std::string ending = name.substr(name.size() - hqx.size());
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == hqx) name.erase(name.size() - hqx.size());
  }
  return std::string(utf8Prefix(name, BinHexWriter::kMaxNameLength));
}

}  // namespace

int BinHexWriter::putCharacter(unsigned index, uint8_t* destination) {
  int written = 0;
  destination[written++] = static_cast<uint8_t>(kAlphabet[index & 63]);
  if (++column_ == 64) {
    for (int i = 0; i < eolLength_; ++i) destination[written++] = eol_[i];
    column_ = 0;
  }
  return written;
}

int BinHexWriter::encodeByte(uint8_t byte, uint8_t* destination) {
  int written = 0;
  switch (groupPos_) {
    case 0:
      written += putCharacter(byte >> 2, destination);
      carry_ = byte & 0x03;
      groupPos_ = 1;
      break;
    case 1:
      written += putCharacter(static_cast<unsigned>(carry_ << 4) | (byte >> 4), destination);
      carry_ = byte & 0x0F;
      groupPos_ = 2;
      break;
    default:
      written += putCharacter(static_cast<unsigned>(carry_ << 2) | (byte >> 6), destination);
      written += putCharacter(byte & 0x3F, destination + written);
      carry_ = 0;
      groupPos_ = 0;
      break;
  }
  return written;
}

int BinHexWriter::encodeRest(uint8_t* destination) {
  if (groupPos_ == 0) return 0;
  // Only the character that holds the bits left: a whole zero byte would make a second
  // character at the end of a group, which a decoder takes for a byte after the last CRC.
  const unsigned bits =
      groupPos_ == 1 ? static_cast<unsigned>(carry_ << 4) : static_cast<unsigned>(carry_ << 2);
  carry_ = 0;
  groupPos_ = 0;
  return putCharacter(bits, destination);
}

void BinHexWriter::updateCrc(uint8_t byte) {
  for (int bit = 7; bit >= 0; --bit) {
    const bool overflow = (crc_ & 0x8000) != 0;
    crc_ = ((crc_ << 1) | ((byte >> bit) & 1)) & 0xFFFF;
    if (overflow) crc_ ^= 0x1021;
  }
}

void BinHexWriter::putByte(uint8_t byte) {
  if (length_ + kLongestPut > buffer_.size() && !flush()) return;
  length_ = static_cast<uint16_t>(length_ + encodeByte(byte, buffer_.data() + length_));
  if (byte == kMarker) length_ = static_cast<uint16_t>(length_ + encodeByte(0, buffer_.data() + length_));
  updateCrc(byte);
}

void BinHexWriter::putWord(uint16_t value) {
  putByte(static_cast<uint8_t>(value >> 8));
  putByte(static_cast<uint8_t>(value));
}

void BinHexWriter::putLong(uint32_t value) {
  putWord(static_cast<uint16_t>(value >> 16));
  putWord(static_cast<uint16_t>(value));
}

bool BinHexWriter::flush() {
  if (failed_ || !out_) return false;
  errno = 0;
  out_->stream().write(reinterpret_cast<const char*>(buffer_.data()), length_);
  length_ = 0;
  failed_ = !out_->stream();
  if (failed_) noteWriteError(errno);
  return !failed_;
}

bool BinHexWriter::copyFork(std::FILE* file, uint32_t length, uint8_t* readBuffer, size_t bufferSize) {
  uint32_t left = length;
  while (left > 0) {
    const size_t want = left < bufferSize ? left : bufferSize;
    const size_t got = std::fread(readBuffer, 1, want, file);
    // A fork that shrank while it was read would leave a file whose header lies.
    if (got != want) return false;
    for (size_t i = 0; i < got; ++i) putByte(readBuffer[i]);
    if (!flush()) return false;
    left -= static_cast<uint32_t>(got);
  }
  updateCrc(0);
  updateCrc(0);
  putWord(static_cast<uint16_t>(crc_));
  if (!flush()) return false;
  crc_ = 0;
  return true;
}

bool BinHexWriter::write(const PathString& dataFork, const PathString& resourceFork, const PathString& output,
                         uint32_t fileType, uint32_t creator, uint16_t finderFlags) {
  TextFile file;
  if (!file.create(output, nullptr, true)) return false;
  out_ = &file;
  failed_ = false;
  buffer_.assign(kBufferSize, 0);
  const bool written =
      writeSections(dataFork, resourceFork, macintoshName(output), fileType, creator, finderFlags);
  out_ = nullptr;
  buffer_.clear();
  buffer_.shrink_to_fit();
  // An unfinished file is abandoned; the one that was there stays.
  if (!written) {
    // What made it fail was noted where it happened, if it was a write.
    errno = 0;
    file.stream().setstate(std::ios::failbit);
  }
  return file.close() && written;
}

bool BinHexWriter::writeSections(const PathString& dataFork, const PathString& resourceFork,
                                 const std::string& name, uint32_t fileType, uint32_t creator,
                                 uint16_t finderFlags) {
  std::vector<uint8_t> readBuffer(kReadBufferSize);
  out_->stream() << "\n(This file must be converted with BinHex 4.0)\n\n:";
  column_ = 1;
  groupPos_ = 0;
  carry_ = 0;
  crc_ = 0;
  length_ = 0;

  putByte(static_cast<uint8_t>(name.size()));
  for (char c : name) putByte(static_cast<uint8_t>(c));
  putByte(0);  // version
  putLong(fileType);
  putLong(creator);
  putWord(finderFlags);
  FileHandle data = openForkFile(dataFork);
  uint32_t dataLength = 0;
  if (!data || !forkLength(data.get(), dataLength)) return false;
  putLong(dataLength);
  FileHandle resource = openForkFile(resourceFork);
  uint32_t resourceLength = 0;
  if (!resource || !forkLength(resource.get(), resourceLength)) return false;
  putLong(resourceLength);
  updateCrc(0);
  updateCrc(0);
  putWord(static_cast<uint16_t>(crc_));
  if (!flush()) return false;
  crc_ = 0;

  if (!copyFork(data.get(), dataLength, readBuffer.data(), readBuffer.size())) return false;
  data.reset();
  if (!copyFork(resource.get(), resourceLength, readBuffer.data(), readBuffer.size())) return false;
  resource.reset();

  length_ = static_cast<uint16_t>(length_ + encodeRest(buffer_.data() + length_));
  buffer_[length_++] = ':';
  for (int i = 0; i < eolLength_; ++i) buffer_[length_++] = eol_[i];
  return flush();
}

}  // namespace quillora
