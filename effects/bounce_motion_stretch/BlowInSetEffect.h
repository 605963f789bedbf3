#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Blow In" and "Blow In Bounce" share: the speed and the two start scales, their
// panel, their XML form and their defaults. Both name their FLA symbol "BlowIn_FX<n>".
class BlowInSetEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr double kDefaultStartScale = 20.0;
  static constexpr int kScaleXLabelId = 6003;
  static constexpr int kScaleYLabelId = 6005;

  ~BlowInSetEffect() override;

  // The speed and the two start scales, copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // Factors of the letter's size the letter starts at, across and up.
  double startScaleX = kDefaultStartScale;
  double startScaleY = kDefaultStartScale;

 protected:
  explicit BlowInSetEffect(const char* name);
};

}  // namespace quillora
