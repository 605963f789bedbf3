#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "swf/SoundInfo.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineButtonSound (code 17): the sounds a button plays on its state changes. The
// button's id is in the character id field; a sound id of 0 means no sound (and no
// sound information in the file).
class DefineButtonSoundTag : public SwfCharacterTag {
 public:
  // The four transitions, in file order.
  static constexpr size_t overUpToIdle = 0;
  static constexpr size_t idleToOverUp = 1;
  static constexpr size_t overUpToOverDown = 2;
  static constexpr size_t overDownToOverUp = 3;
  static constexpr size_t transitionCount = 4;

  DefineButtonSoundTag() = default;

  uint16_t tagCode() const override { return TagCode::DefineButtonSound; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  // The button and every sound that is set move with the characters.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  std::array<uint16_t, transitionCount> soundIds{};
  std::array<SoundInfo, transitionCount> soundInfos{};
};

}  // namespace quillora
