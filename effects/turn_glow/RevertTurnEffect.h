#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// What "Revert" and "Revert 2" share: each letter shows reversed, waits revert_delay, and
// turns to face the right way by closing to a sliver and opening again. A class gives the
// axis it turns about.
class RevertTurnEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultRevertDelayMs = 500;

  ~RevertTurnEffect() override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
  // The speed and the turn delay (revert_delay), both in seconds; copied only from an
  // effect of the same class.
  const EffectParameters* parameters() const override;

  // Milliseconds the letter stays reversed.
  int32_t revertDelayMs = 0;

 protected:
  // upsideDown: turns about the horizontal axis instead of the vertical one.
  RevertTurnEffect(const char* name, const char* flaStem, bool upsideDown);
  StepPlan plan(const StepMeasures& m) const override;

 private:
  bool upsideDown_;
};

}  // namespace quillora
