#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace quillora {

class PathString;

// A RIFF WAVE file held whole in memory, with its format values and the place of its
// sample data. Samples are not decoded.
class WaveFile {
 public:
  WaveFile() = default;

  // Reads the file and finds its "fmt " and "data" chunks. False when it can't be read,
  // does not start with "RIFF", or lacks either chunk; the bytes stay loaded then until
  // release() or the next load.
  bool load(const PathString& path);
  // The first "fmt " from byte 12 on (the chunk list is not walked); false when there is
  // none with its values inside the file.
  bool findFormatChunk();
  // The first "data" from byte 12 on; the data size is clamped to the bytes the file
  // holds after the chunk header.
  bool findDataChunk();
  void release();

  uint32_t fileSize() const { return fileSize_; }
  uint32_t dataSize() const { return dataSize_; }
  std::span<const uint8_t> fileBytes() const { return bytes_; }
  // Null before a load.
  const uint8_t* sampleData() const { return bytes_.empty() ? nullptr : bytes_.data() + sampleOffset_; }
  std::span<const uint8_t> samples() const;
  uint16_t channels() const { return channels_; }
  uint32_t sampleRate() const { return sampleRate_; }
  uint16_t bitsPerSample() const { return bitsPerSample_; }

 private:
  uint32_t fileSize_ = 0;
  uint32_t dataSize_ = 0;
  std::vector<uint8_t> bytes_;
  uint32_t sampleOffset_ = 0;
  uint16_t channels_ = 0;
  uint32_t sampleRate_ = 0;
  uint16_t bitsPerSample_ = 0;
};

}  // namespace quillora
