#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfColorTransform.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineButtonCxform (code 23): the colour transform of a DefineButton, named by the
// button's id (held in the character id field).
class DefineButtonCxformTag : public SwfCharacterTag {
 public:
  DefineButtonCxformTag() : colorTransform_(std::make_unique<SwfColorTransform>()) {}

  uint16_t tagCode() const override { return TagCode::DefineButtonCxform; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  SwfColorTransform& colorTransform() { return *colorTransform_; }

 private:
  std::unique_ptr<SwfColorTransform> colorTransform_;
};

}  // namespace quillora
