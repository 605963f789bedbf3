#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineBits (code 6): a JPEG image whose encoding tables live in the movie's shared
// JPEGTables tag. The bytes are carried as they are; nothing here decodes them.
class DefineBitsTag : public SwfCharacterTag {
 public:
  // The body length is given by the reader's factory; it tells how many bytes the image
  // takes (0 means: up to the first end-of-image marker). It is never written.
  explicit DefineBitsTag(int32_t tagLength = 0) : tagLength_(tagLength) {}

  uint16_t tagCode() const override { return TagCode::DefineBits; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // The other tag's id and bytes.
  virtual void copyFrom(const DefineBitsTag& other);
  virtual void setData(uint16_t id, std::span<const uint8_t> bytes);
  virtual void clearData() { jpeg_.clear(); }

  const std::vector<uint8_t>& jpegData() const { return jpeg_; }
  int32_t tagLength() const { return tagLength_; }

 private:
  std::vector<uint8_t> jpeg_;
  int32_t tagLength_;
};

}  // namespace quillora
