#include "foundation/image/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/util/FileContents.h"
#include "foundation/util/PathString.h"

namespace quillora {

namespace {

uint16_t readU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Offset of the first occurrence of the four characters at or after byte 12 (after
// "RIFF", its size and the form type) whose following `needed` bytes lie in the file.
// The chunk list is deliberately not walked: the first match counts.
std::optional<size_t> findTag(std::span<const uint8_t> bytes, std::string_view tag, size_t needed) {
  for (size_t at = 12; at + needed <= bytes.size(); ++at) {
    if (std::memcmp(bytes.data() + at, tag.data(), 4) == 0) return at;
  }
  return std::nullopt;
}

}  // namespace

bool WaveFile::load(const PathString& path) {
  // The sizes are 32-bit fields: a longer file cannot be described.
  std::vector<uint8_t> bytes;
  if (!readFileContents(path, std::numeric_limits<uint32_t>::max(), bytes)) return false;
  release();
  bytes_ = std::move(bytes);
  sampleOffset_ = 0;
  fileSize_ = static_cast<uint32_t>(bytes_.size());
  dataSize_ = fileSize_;
  if (bytes_.size() <= 3 || std::memcmp(bytes_.data(), "RIFF", 4) != 0) return false;
  return findFormatChunk() && findDataChunk();
}

bool WaveFile::findFormatChunk() {
  // Chunk id and size, format tag, then channels (+10), rate (+12) and, after the byte
  // rate and block alignment, bits per sample (+22).
  const auto at = findTag(bytes_, "fmt ", 24);
  if (!at) return false;
  const uint8_t* chunk = bytes_.data() + *at;
  channels_ = readU16(chunk + 10);
  sampleRate_ = readU32(chunk + 12);
  bitsPerSample_ = readU16(chunk + 22);
  return true;
}

bool WaveFile::findDataChunk() {
  const auto at = findTag(bytes_, "data", 8);
  if (!at) return false;
  const size_t start = *at + 8;
  // A size beyond the end of the file (truncated or hostile) is cut to what is there.
  dataSize_ =
      static_cast<uint32_t>(std::min<size_t>(readU32(bytes_.data() + *at + 4), bytes_.size() - start));
  sampleOffset_ = static_cast<uint32_t>(start);
  return true;
}

void WaveFile::release() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  sampleOffset_ = 0;
  fileSize_ = 0;
  dataSize_ = 0;
}

std::span<const uint8_t> WaveFile::samples() const {
  if (bytes_.empty()) return {};
  return std::span<const uint8_t>(bytes_).subspan(sampleOffset_, dataSize_);
}

}  // namespace quillora
