/*
 * Describes an endless two-step swing to StepTableEffect: plan() splits the n frames of one wave
 * between a swing out and a swing back and turns the stop off, so the clip loops.
 */
#include "effects/exit_entrance/AlphaWaveEffect.h"

namespace quillora {

AlphaWaveEffect::AlphaWaveEffect()
    : StepTableEffect({.name = "Alpha Wave",
                       .flaStem = "AlphaWave",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDelayMs = 200,
                       .speedFiltered = false}) {}

AlphaWaveEffect::~AlphaWaveEffect() = default;

std::unique_ptr<TextEffect> AlphaWaveEffect::clone() const {
  auto copy = std::make_unique<AlphaWaveEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan AlphaWaveEffect::plan(const StepMeasures& m) const {
  // Half the font size: 240 gives a swing of 120 to the left.
  const int32_t w = m.fontSize >> 1;
  // The second part takes the remainder, so an odd n loses no frame: 25 splits into 12 and 13, and
  // the rows still add up to durationFrames.
  const int32_t h = m.n >> 1;
  const int32_t r = m.n - h;
  StepPlan plan;
  plan.start = {0, 0, 2.0, 0.5, 0, 0, 1.0};
  plan.rows = {
      {h,
       0,
       Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
       {-w, 0, 1.5, 3.5, 0, 0, 0.1}},  // swing left, tall and faint
      {r, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 2.0, 0.25, 0, 0, 1.0}},  // swing back, flat
  };
  // Back in frame 0, the letter starts the next wave.
  plan.stops = false;
  return plan;
}

}  // namespace quillora
