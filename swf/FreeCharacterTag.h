#pragma once
#include <cstdint>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// FreeCharacter (code 3): releases a character; read from movies and written back.
class FreeCharacterTag : public SwfTag {
 public:
  explicit FreeCharacterTag(uint16_t characterId = 0) : characterId(characterId) {}

  uint16_t tagCode() const override { return TagCode::FreeCharacter; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The id wraps at 16 bits.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  uint16_t characterId;
};

}  // namespace quillora
