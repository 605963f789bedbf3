/*
 * Describes the entrance as three rows that split one speed's frames, each starting from the state
 * the row before it ends in, so their order matters. The movie and the document share every state
 * except the end of the middle row.
 */
#include "effects/bounce_motion_stretch/PullBackEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

PullBackEffect::PullBackEffect()
    : StepTableEffect({.name = "Pull Back",
                       .flaStem = "PullBack",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 4 * n; },
                       .durationMs = [](int64_t speed) { return 4 * speed; }}) {}

PullBackEffect::~PullBackEffect() = default;

std::unique_ptr<TextEffect> PullBackEffect::clone() const {
  auto copy = std::make_unique<PullBackEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan PullBackEffect::plan(const StepMeasures& m) const {
  // The last row takes the remainder, so the three always add up to m.n: 25 frames split into 8, 8
  // and 9, and a single frame goes wholly to the last row.
  const int32_t t = m.n / 3;
  const int32_t mid = (m.n - t) / 2;
  const int32_t r = m.n - t - mid;
  const int32_t u = m.fontSize;
  const int32_t h = u / 2;
  StepPlan plan;
  plan.start = {2 * u, 2 * u, 2.0, 6.0, 25.0, 100.0, 0.0};
  plan.flaAlphaEffect = true;
  // Only this row turns the letter: the angles unwind to 0 here and stay there.
  StepRow rush{
      t, -100, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, {0, 0, 0.2, 1.0, 0, 0, 1.0}};
  rush.tweenOptions = CPicFrame::kSpinTweenOptions;
  // With a font size of 400 this ends at x = -600, the document's at -1000.
  StepRow back{mid, 100, Tween::kMove | Tween::kScale | Tween::kAlpha, {h - 2 * u, 0, 4.0, 1.0, 0, 0, 0.4}};
  // The document's pull back goes a font size further than the movie's.
  back.flaEnd = StepState{-2 * u - h, 0, 4.0, 1.0, 0, 0, 0.4};
  plan.rows = {
      rush, back, {r, -100, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
