#pragma once
#include <cstdint>

#include "swf/SoundInfo.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// StartSound (code 15): plays an event sound; the sound's id is in the character id field.
class StartSoundTag : public SwfCharacterTag {
 public:
  StartSoundTag() = default;

  uint16_t tagCode() const override { return TagCode::StartSound; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  SoundInfo info;
};

}  // namespace quillora
