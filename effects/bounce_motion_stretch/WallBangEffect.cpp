/*
 * Builds a four-step table in which a letter flies in leaning, hits a point left of its place,
 * rebounds and settles. With s = 400 its x runs 1200, -800, 400, 0 and its y 0, -400, 200, 0, each
 * state measured from the letter's place.
 */
#include "effects/bounce_motion_stretch/WallBangEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {
constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;

}  // namespace

WallBangEffect::WallBangEffect()
    : StepTableEffect({.name = "Wall Bang",
                       .flaStem = "WallBang",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 4 * n; },
                       .durationMs = [](int64_t speed) { return 4 * speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

WallBangEffect::~WallBangEffect() = default;

std::unique_ptr<TextEffect> WallBangEffect::clone() const {
  auto copy = std::make_unique<WallBangEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan WallBangEffect::plan(const StepMeasures& m) const {
  const int32_t s = m.fontSize;
  constexpr uint32_t kAll = Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha;
  // The lean turns the vertical axis only.
  constexpr double kLean = 65;
  StepPlan plan;
  plan.start = {3 * s, 0, 1.0, 3.0, 0, kLean, 0.0};
  // This row leaves out kAlpha, so in the movie the letter keeps the 0.5 of the rebound until the
  // last row raises it. The separate flaEnd spells out the end state for the authoring document,
  // with alpha 1.
  StepRow spring{m.n,  0, Tween::kMove | Tween::kScale | Tween::kRotate, {0, 0, 0.5, 1.0}, StepRow::kSameSpan,
                 kSpin};
  spring.flaEnd = StepState{0, 0, 0.5, 1.0, 0, 0, 1.0};
  plan.rows = {
      {m.n, 0, kAll, {-2 * s, -s, 1.0, 3.0, 0, -kLean, 1.0}, StepRow::kSameSpan, kSpin},  // against the wall
      {m.n, 0, kAll, {s, s >> 1, 1.0, 2.0, 0, kLean, 0.5}, StepRow::kSameSpan, kSpin},    // rebound
      spring,                                           // into place, squeezed
      {m.n, 0, Tween::kScale | Tween::kAlpha, {0, 0}},  // widen, opaque
  };
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
