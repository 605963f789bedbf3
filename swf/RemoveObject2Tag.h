#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// RemoveObject2 (code 28): takes whatever is at the depth off the display list; effects
// use it to take letters off the stage.
class RemoveObject2Tag : public SwfTag {
 public:
  explicit RemoveObject2Tag(uint16_t depth = 0) : depth(depth) {}

  uint16_t tagCode() const override { return TagCode::RemoveObject2; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The depth wraps at 16 bits.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  uint16_t depth;
};

}  // namespace quillora
