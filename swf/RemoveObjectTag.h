#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// RemoveObject (code 5): takes the character off the given depth.
class RemoveObjectTag : public SwfTag {
 public:
  RemoveObjectTag(uint16_t characterId = 0, uint16_t depth = 0) : characterId(characterId), depth(depth) {}

  uint16_t tagCode() const override { return TagCode::RemoveObject; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Character and depth both wrap at 16 bits.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  uint16_t characterId;
  uint16_t depth;
};

}  // namespace quillora
