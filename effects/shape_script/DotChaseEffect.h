#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "effects/shape_script/SpeedColorEffect.h"
#include "engine/EffectCommon.h"

namespace quillora {

class DefineSpriteTag;

// The entrances whose soft dots in the dot colour run through each letter while it fades
// in ("Dot Poof", "Dot Trail"): the dot and the letter's fade, drawn the same way by both.
class DotChaseEffect : public SpeedColorEffect {
 public:
  using SpeedColorEffect::SpeedColorEffect;

  // Of the running build.
  uint16_t dotId = 0;

 protected:
  // The dot, one font size across, and the letter clip; then the effect clip with the
  // letter at depth 1, hidden until frame hiddenFrames + 1 and fading in over f frames.
  // Null when the ids run out (nothing is placed then).
  std::unique_ptr<DefineSpriteTag> beginSwfClip(SwfFileWriter& movie, uint16_t& idCounter,
                                                int32_t hiddenFrames, int32_t f);
  // The dot symbol "<stem>_Dot<item>" and the effect clip "<stem>_FX<item>" whose "Letter"
  // layer holds the hidden letter for hiddenFrames and its fade over f frames; the caller
  // adds the letter's last keyframe. False when either cannot be made.
  bool beginFlaClip(FlaDocument& document, const std::string& stem, EffectCommon::FlaEffectClip& clip,
                    int32_t hiddenFrames, int32_t f);
  // The dot's radius: the font size in twips.
  int32_t dotRadius() const { return 20 * fontPoints(); }
};

}  // namespace quillora
