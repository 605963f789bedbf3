#include "effects/turn_glow/SmallRollEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

namespace {

constexpr uint32_t kMove = Tween::kMove;
constexpr uint32_t kScale = Tween::kScale;
constexpr uint32_t kRotate = Tween::kRotate;
constexpr uint32_t kAlpha = Tween::kAlpha;
constexpr int32_t kSame = StepRow::kSameSpan;

}  // namespace

SmallRollEffect::SmallRollEffect()
    : StepTableEffect({.name = "Small Roll",
                       .flaStem = "SmallRoll",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .speedFiltered = false}) {}

SmallRollEffect::~SmallRollEffect() = default;

std::unique_ptr<TextEffect> SmallRollEffect::clone() const {
  auto copy = std::make_unique<SmallRollEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SmallRollEffect::plan(const StepMeasures& m) const {
  const int32_t x = -m.fontSize;
  const int32_t y = m.fontSize / 4;
  StepPlan plan;
  plan.start = {x, y, 4.0, 1.0, -120, -120, 0.0};
  plan.flaStart = StepState{x, y, 4.0, 4.0, -120, -120, 0.0};
  plan.rows = {{m.n, -80, kMove | kScale | kRotate | kAlpha, {}, kSame, 6}};
  return plan;
}

}  // namespace quillora
