#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Blast": behind each letter a stored explosion picture, tinted with the
// blast colour, bursts twice at once (two copies that grow, turn and fade), while the
// letter grows from a tenth of its size and fades in during the first half.
class BlastEffect : public SpeedColorEffect {
 public:
  BlastEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the picture (SWF bitmap or FLA media), the shape or symbol
  // showing it, and the animation of the two explosions.
  uint16_t explosionBitmapId = 0;
  uint16_t explosionId = 0;
  uint16_t explosionAnimId = 0;
};

}  // namespace quillora
