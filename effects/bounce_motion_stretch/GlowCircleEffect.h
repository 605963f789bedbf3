#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Glow Circle": each letter shows up at a random offset, size and
// transparency inside a ring of glow in the glow colour, and glides to its place by a
// script that steps it once per pass, while the ring shrinks and fades.
class GlowCircleEffect : public SpeedColorEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  GlowCircleEffect();
  ~GlowCircleEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the glow shape (SWF) or graphic symbol (FLA), and the clip
  // holding the letter under the glow.
  uint16_t glowShapeId = 0;
  uint16_t glowClipId = 0;
};

}  // namespace quillora
