#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "swf/DefineBitsJPEG2Tag.h"

namespace quillora {

// DefineBitsJPEG3 (code 35): a JPEG stream followed by its alpha plane, one byte per
// pixel, zlib-compressed. Both are carried as opaque bytes.
class DefineBitsJPEG3Tag : public DefineBitsJPEG2Tag {
 public:
  DefineBitsJPEG3Tag() = default;

  uint16_t tagCode() const override { return TagCode::DefineBitsJPEG3; }
  // The alpha plane is what the body holds after the JPEG data; a JPEG length that
  // claims more than the body leaves no alpha bytes.
  uint32_t read(SwfReader& reader) override;
  // The alpha-data offset written is the number of JPEG bytes held.
  uint32_t write(SwfOutputBuffer& buffer) override;

  void setAlphaData(std::span<const uint8_t> bytes) { alpha_.assign(bytes.begin(), bytes.end()); }
  const std::vector<uint8_t>& alphaData() const { return alpha_; }
  // As last read or written.
  uint32_t alphaDataOffset() const { return alphaOffset_; }

 private:
  uint32_t alphaOffset_ = 0;
  std::vector<uint8_t> alpha_;
};

}  // namespace quillora
