#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Spin Thru": each letter grows from a tenth of its size while fading in;
// the moment it is complete a copy of it ("splitltr", behind it) spins almost a full turn
// while growing to end_scale and fading away.
class SpinThruEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr float kDefaultEndScale = 5.0f;

  SpinThruEffect();
  ~SpinThruEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The speed and the end scale (speed, end_scale); copied only from an effect of the same
  // class.
  const EffectParameters* parameters() const override;

  // The size the split copy reaches, a finite factor.
  float endScale = kDefaultEndScale;

 protected:
  // The letter's own grow-in; the split copy is added by the builders.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
