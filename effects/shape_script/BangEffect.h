#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Bang": each letter grows out of a point (1 % to full size, 30 % to full
// opacity) while four copies of it burst away in four directions, skewing and fading out,
// each at a random size from 50 % to 89 % of the letter that the player picks.
class BangEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int kCopies = 4;

  BangEffect();
  ~BangEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

  // The four copy animations, then the effect clip that places them beside the letter.
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Ids of the copy animations (sprites or symbols) of the item being built.
  uint16_t copyAnimationIds[kCopies] = {};

 protected:
  // The letter's growth.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
