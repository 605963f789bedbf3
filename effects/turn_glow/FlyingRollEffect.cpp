/*
 * Describes the roll as a plan of five steps whose offsets are fixed and do not follow the font
 * size. The constructor's formulas repeat the sum of the row lengths, so the two must change
 * together.
 */
#include "effects/turn_glow/FlyingRollEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

// The half is rounded down before it is doubled, since plan() uses h = n / 2 twice: n = 25 gives
// 100 + 2 * 12 = 124 frames, not 125.
FlyingRollEffect::FlyingRollEffect()
    : StepTableEffect({.name = "Flying Roll",
                       .flaStem = "FlyingRoll",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return 4 * n + 2 * (n / 2); },
                       .durationMs = [](int64_t speed) -> int64_t { return 4 * speed + 2 * (speed / 2); },
                       .speedFiltered = false}) {}

FlyingRollEffect::~FlyingRollEffect() = default;

std::unique_ptr<TextEffect> FlyingRollEffect::clone() const {
  auto copy = std::make_unique<FlyingRollEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan FlyingRollEffect::plan(const StepMeasures& m) const {
  const int32_t h = m.n / 2;
  StepPlan plan;
  plan.start = {-400, 400, 4.0, 1.0, 0, 0, 0.0};
  plan.flaStart = StepState{-400, 400, 10.0, 4.0, 0, 0, 0.0};
  // Rows without kMove repeat the position the letter already has: it swells at (-400, 400) and
  // unskews at (1600, 800). The last row's default state brings it to its place.
  plan.rows = {
      {h,
       -80,
       Tween::kScale | Tween::kAlpha,
       {-400, 400, 1.0, 1.0, 0, 0, 0.4},
       StepRow::kSameSpan,
       2},                     // swell
                               // in
      StepRow::hold(2 * m.n),  // wait
      {m.n,
       -80,
       Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {1600, 800, 16.0, 7.0, -45, 25, 0.7},
       StepRow::kSameSpan,
       6},  // fly
            // off
      {h,
       -80,
       Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {1600, 800, 11.0, 11.0, 0, 0, 0.9},
       StepRow::kSameSpan,
       6},                                                                                 // unskew
      {m.n, 80, Tween::kMove | Tween::kScale | Tween::kAlpha, {}, StepRow::kSameSpan, 2},  // back
  };
  return plan;
}

}  // namespace quillora
