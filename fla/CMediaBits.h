#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;

// A bitmap media item of the library: either prepared image bytes from the program's
// resources or the path of an image file that is read when the document is written. Its
// media number comes from the media counter, so after the exporter resets the counters
// bitmaps are numbered 1, 2, ... in list order.
class CMediaBits {
 public:
  static constexpr const char* kResourceType = "XDAF";

  explicit CMediaBits(FlaFormat format);

  FlaFormat format() const { return format_; }

  // The media stream: the prepared bytes as they are; a JPEG file as it is, or any other
  // picture re-encoded as JPEG at quality 100, each followed by its bounds in twips;
  // nothing for a file that cannot be read. Records the size of the image data.
  uint32_t writeData(FlaArchive& archive);
  // The item's entry in the Contents stream (after writeData has recorded the data size).
  uint32_t writeEntry(FlaArchive& archive) const;

  // Read by callers as the bitmap id of a bitmap fill.
  uint16_t mediaNumber() const { return mediaNumber_; }
  // "n.bmp".
  const std::string& name() const { return name_; }

  // The entry stores the path as a text of at most this many characters: a longer one
  // would be cut, so whoever names the file refuses it first.
  static constexpr size_t kMostPathCharacters = 255;
  // ".:" and the name until a file is named.
  void setFilePath(std::string_view path) { path_ = path; }
  const std::string& path() const { return path_; }

  // Clears the path, then takes a copy of the prepared image. False when there is no such
  // resource; the item then holds no bytes (and, with its empty path, nothing to write).
  bool loadResource(int id);
  bool holdsResourceData() const { return !data_.empty(); }
  const std::vector<uint8_t>& data() const { return data_; }
  int32_t dataLength() const { return static_cast<int32_t>(data_.size()); }

  // Size of the image bytes the media stream received; the stream writer records it and
  // the index entry reads it afterwards.
  void setDataSize(int32_t size) { dataSize_ = size; }
  int32_t dataSize() const { return dataSize_; }

  void setQuality(uint8_t quality) { quality_ = quality; }
  uint8_t quality() const { return quality_; }
  uint8_t kind() const { return kind_; }
  uint8_t flag() const { return flag_; }

 private:
  FlaFormat format_;
  std::vector<uint8_t> data_;
  uint16_t mediaNumber_;
  std::string name_;
  std::string path_;
  int32_t dataSize_ = 0;
  uint8_t kind_ = 2;
  uint8_t quality_ = 50;
  uint8_t flag_ = 1;
};

}  // namespace quillora
