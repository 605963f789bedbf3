#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineBitsJPEG2 (code 21): a complete JPEG stream, tables and image, carried as opaque
// bytes.
class DefineBitsJPEG2Tag : public SwfCharacterTag {
 public:
  DefineBitsJPEG2Tag() = default;
  // The id and a copy of the bytes.
  DefineBitsJPEG2Tag(uint16_t id, std::span<const uint8_t> bytes);

  uint16_t tagCode() const override { return TagCode::DefineBitsJPEG2; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // The body length the reader found, which tells how many bytes the JPEG data takes
  // (0 means: up to the second end-of-image marker). It is never written.
  virtual void setTagLength(int32_t length) { tagLength_ = length; }
  // The id, and the bytes replacing the JPEG data.
  virtual void setData(uint16_t id, std::span<const uint8_t> bytes);

  const std::vector<uint8_t>& jpegData() const { return jpeg_; }
  int32_t tagLength() const { return tagLength_; }

 protected:
  std::vector<uint8_t> jpeg_;
  int32_t tagLength_ = 0;
};

}  // namespace quillora
