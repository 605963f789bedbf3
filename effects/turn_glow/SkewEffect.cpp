/*
 * Builds the step tables that bring each letter upright out of a tall, transparent, upside-down
 * pose. The constructor hands names and timing to the base class, plan() turns the measured frame
 * count into SWF rows and FLA keys, and parameters() describes the saved values and the panel. The
 * clockwise flag reaches both tables, but in different forms.
 */
#include "effects/turn_glow/SkewEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

SkewEffect::SkewEffect()
    : StepTableEffect({.name = "Skew",
                       .flaStem = "Skew",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

SkewEffect::~SkewEffect() = default;

std::unique_ptr<TextEffect> SkewEffect::clone() const {
  auto copy = std::make_unique<SkewEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SkewEffect::plan(const StepMeasures& m) const {
  // The tween runs from this angle to 0, so the sign alone decides the way round.
  const double turned = clockwise ? -180 : 180;
  StepPlan plan;
  plan.start = {0, 0, 0.8, 80.0, 0, turned, 0.0};
  // One frame is kept back for the closing placement: with m.n = 24 the tween takes 23.
  plan.rows = {{m.n - 1, 0, Tween::kScale | Tween::kRotate | Tween::kAlpha, {}}};
  // The last frame sets the letter straight with an identity matrix.
  if (m.n >= 1) plan.rows.push_back(StepRow::place({}));
  // The FLA tween turns the letter itself, in the direction the flag gives.
  plan.flaLayer = nullptr;
  // The start angle is -180 for both senses here; only rotateDirection carries the flag.
  FlaKey in{m.n, {0, 0, 0.8, 80.0, 0, -180, 0.0}, true, 6};
  in.rotateDirection = clockwise ? 1 : 2;
  plan.flaKeys = {in, FlaKey{1, {}}};
  return plan;
}

// The 0 and 1 in the rows match the positions in list, and 6003 repeats kClockwiseId, so change
// them together.
const EffectParameters* SkewEffect::parameters() const {
  static constexpr EffectParameters kSkewParameters{
      .list = {{.xml = "fade_speed",
                .field = ownField(&SkewEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "cw", .field = ownField(&SkewEffect::clockwise)}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false), {.cells = {cells::checkBox(6003, 100, "Clockwise", 1)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
  };
  return &kSkewParameters;
}

}  // namespace quillora
