#pragma once
#include <cstdint>
#include <string>

namespace quillora {

class FlaArchive;

// A sound media item. The format provides for them, but the documents this program builds
// hold none; its values are fixed and the same for both formats.
class CMediaSound {
 public:
  // The sample bytes of the WAV file's data chunk; nothing when it cannot be read.
  uint32_t writeData(FlaArchive& archive) const;
  // The item's entry in the older Contents stream.
  uint32_t writeEntry(FlaArchive& archive) const;

  uint16_t mediaNumber() const { return mediaNumber_; }
  // Sounds take the stream numbers after the bitmaps; the writer numbers them so that the
  // entry names the stream that holds the samples.
  void setMediaNumber(uint16_t number) { mediaNumber_ = number; }
  const std::string& fileName() const { return fileName_; }
  const std::string& path() const { return path_; }
  int32_t kind() const { return kind_; }
  // The sound format values written with the item.
  uint16_t formatWord1() const { return formatWord1_; }
  uint16_t formatWord2() const { return formatWord2_; }
  uint16_t formatWord3() const { return formatWord3_; }
  uint8_t formatByte() const { return formatByte_; }

 private:
  uint16_t mediaNumber_ = 1;
  std::string fileName_ = "1_1.wav";
  std::string path_ = ".:1_1.wav";
  int32_t kind_ = 0;
  uint16_t formatWord1_ = 0;
  uint16_t formatWord2_ = 1;
  uint16_t formatWord3_ = 7;
  uint8_t formatByte_ = 1;
};

}  // namespace quillora
