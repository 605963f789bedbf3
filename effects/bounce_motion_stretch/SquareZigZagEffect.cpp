/*
 * Describes a 16-step path as a table that the base class turns into a SWF or FLA clip. Outer and
 * inner ring points alternate, and a last row brings the letter home. The 16 rows of n frames must
 * agree with the two length functions in the constructor, which multiply by 16 without looking at
 * the table.
 */
#include "effects/bounce_motion_stretch/SquareZigZagEffect.h"

namespace quillora {

SquareZigZagEffect::SquareZigZagEffect()
    : StepTableEffect({.name = "Square Zig Zag",
                       .flaStem = "SquareZigZag",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 16 * n; },
                       .durationMs = [](int64_t speed) { return 16 * speed; },
                       .distanceKey = "distance",
                       .defaultDistance = kDefaultDistance,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .defaultDelayMs = 300}) {}

SquareZigZagEffect::~SquareZigZagEffect() = default;

std::unique_ptr<TextEffect> SquareZigZagEffect::clone() const {
  auto copy = std::make_unique<SquareZigZagEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SquareZigZagEffect::plan(const StepMeasures& m) const {
  // The default 30 pixels give d = 600 and h = 300; d is a multiple of 20, so halving it loses
  // nothing, even when negative.
  const int32_t d = distance * 20;
  const int32_t h = d >> 1;
  constexpr uint32_t kFlags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  // Rings: out, small and faint; in, three quarters and nearly opaque.
  const auto out = [&](int32_t x, int32_t y) {
    return StepRow{m.n, 0, kFlags, {x, y, 0.25, 0.25, 0, 0, 0.5}};
  };
  const auto in = [&](int32_t x, int32_t y) {
    return StepRow{m.n, 0, kFlags, {x, y, 0.75, 0.75, 0, 0, 0.9}};
  };
  StepPlan plan;
  plan.start = {0, -h, 0.75, 0.75, 0, 0, 0.9};
  plan.rows = {
      out(0, -d), in(h, -h),  out(d, -d),  in(h, 0),
      out(d, 0),  in(h, h),   out(d, d),   in(0, h),
      out(0, d),  in(-h, h),  out(-d, d),  in(-h, 0),
      out(-d, 0), in(-h, -h), out(-d, -d), {m.n, 0, kFlags, {0, 0}},  // home, at rest
  };
  plan.flaNameEveryTween = true;
  return plan;
}

}  // namespace quillora
