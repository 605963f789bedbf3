#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineBitsLossless (code 20): a zlib-compressed pixel block with its size and format.
// The compressed bytes are carried as they are, never inflated here.
class DefineBitsLosslessTag : public SwfCharacterTag {
 public:
  // Pixel formats.
  static constexpr uint8_t palette8 = 3;  // colour table, then one index per pixel
  static constexpr uint8_t rgb15 = 4;     // 0RRRRRGGGGGBBBBB, high byte first
  static constexpr uint8_t rgb24 = 5;     // four bytes per pixel: 0 (or alpha), red, green, blue

  explicit DefineBitsLosslessTag(uint8_t format = rgb24) : format_(format) {}

  uint16_t tagCode() const override { return TagCode::DefineBitsLossless; }
  // Whatever follows the fields in the body is the compressed block.
  uint32_t read(SwfReader& reader) override;
  // Always with the six-byte header, however short the body.
  uint32_t write(SwfOutputBuffer& buffer) override;

  virtual uint16_t getWidth() const { return width_; }
  virtual void setWidth(uint16_t width) { width_ = width; }
  virtual uint16_t getHeight() const { return height_; }
  virtual void setHeight(uint16_t height) { height_ = height; }
  virtual uint8_t getFormat() const { return format_; }
  // Empties the compressed block and sets the colour table size to 0.
  virtual void clearData();

  // Replaces the compressed block with a copy of the bytes.
  void setData(std::span<const uint8_t> bytes) { data_.assign(bytes.begin(), bytes.end()); }
  // The stored value is the number of colour table entries minus one; format 3 only.
  void setColorTableSize(uint8_t sizeMinusOne) { colorTableSize_ = sizeMinusOne; }
  uint8_t colorTableSize() const { return colorTableSize_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  uint8_t colorTableSize_ = 0;
  uint16_t width_ = 0;
  uint16_t height_ = 0;
  uint8_t format_;
  std::vector<uint8_t> data_;
};

}  // namespace quillora
