#include "effects/bounce_motion_stretch/WallBangEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

constexpr uint32_t kMove = Tween::kMove;
constexpr uint32_t kScale = Tween::kScale;
constexpr uint32_t kTurn = Tween::kRotate;
constexpr uint32_t kAlpha = Tween::kAlpha;
constexpr uint8_t kSpin = CPicFrame::kSpinTweenOptions;
constexpr int32_t kSame = StepRow::kSameSpan;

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
  constexpr uint32_t kAll = kMove | kScale | kTurn | kAlpha;
  // The lean turns the vertical axis only.
  constexpr double kLean = 65;
  StepPlan plan;
  plan.start = {3 * s, 0, 1.0, 3.0, 0, kLean, 0.0};
  StepRow spring{m.n, 0, kMove | kScale | kTurn, {0, 0, 0.5, 1.0}, kSame, kSpin};
  spring.flaEnd = StepState{0, 0, 0.5, 1.0, 0, 0, 1.0};
  plan.rows = {
      {m.n, 0, kAll, {-2 * s, -s, 1.0, 3.0, 0, -kLean, 1.0}, kSame, kSpin},  // against the wall
      {m.n, 0, kAll, {s, s >> 1, 1.0, 2.0, 0, kLean, 0.5}, kSame, kSpin},    // rebound
      spring,                                                                // into place, squeezed
      {m.n, 0, kScale | kAlpha, {0, 0}},                                     // widen, opaque
  };
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
