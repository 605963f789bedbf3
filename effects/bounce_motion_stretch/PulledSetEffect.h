#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Pulled Left" and "Pulled Right" share: the speed and the pull, their panel and XML
// form. Each letter starts invisible, stretched sideways by the pull and half that many
// font sizes to one side, and contracts onto its place while fading in, at an even pace.
class PulledSetEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr double kDefaultPull = 10.0;
  static constexpr int32_t kPullLabelId = 6003;

  ~PulledSetEffect() override;

  // The speed and the pull ("pull_amount"), copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // The sideways stretch at the start; the start offset is half this many font sizes.
  double pullAmount = kDefaultPull;

 protected:
  // side: 1 starts the letter to the right of its place, -1 to the left.
  PulledSetEffect(const char* name, const char* flaStem, int side);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  int side_;
};

}  // namespace quillora
