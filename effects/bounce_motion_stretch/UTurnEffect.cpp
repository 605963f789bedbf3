/*
 * Builds the two swings of a letter that comes in mirrored and is turned round at its far point.
 */
#include "effects/bounce_motion_stretch/UTurnEffect.h"

namespace quillora {

UTurnEffect::UTurnEffect()
    : StepTableEffect({.name = "U Turn",
                       .flaStem = "UTurn",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 2 * n; },
                       .durationMs = [](int64_t speed) { return 2 * speed; },
                       .speedFiltered = false}) {}

UTurnEffect::~UTurnEffect() = default;

std::unique_ptr<TextEffect> UTurnEffect::clone() const {
  auto copy = std::make_unique<UTurnEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan UTurnEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  constexpr uint32_t kAll = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  constexpr double kSliver = 0.01;
  // Only the horizontal axis turned half round: back to front, not upside down.
  constexpr double kMirrored = 180;
  StepPlan plan;
  plan.start = {0, -2 * s, 1.0, 1.0, kMirrored, 0, 0.2};
  // The angle drops from 180 to 0 while the letter is 0.01 of its width, so the jump hardly shows.
  // The first swing and the turn must share one place and width, or the letter would leap there;
  // only the angle and the alpha, 0.5 to 0.7, change.
  plan.rows = {
      {m.n, 0, kAll, {4 * s, -s, kSliver, 1.0, kMirrored, 0, 0.5}},
      StepRow::place({4 * s, -s, kSliver, 1.0, 0, 0, 0.7}),  // the turn
      {m.n, 0, kAll, {0, 0}},
  };
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
