/*
 * Lays the hiccups out as a table of steps for the base class. The constructor's turns argument
 * picks the variant: it selects the two duration functions handed to the base and is kept in
 * turns_ for plan(). The frame functions count the rows that plan() makes, so a change to one has
 * to be carried over to the other.
 */
#include "effects/shape_script/HickupEffect.h"

#include <iterator>

namespace quillora {

namespace {
constexpr double kHickupHalfTurn = 180.0;
// The FLA tween that turns "Hickup Rotate" back upright names its direction.
constexpr uint8_t kTurnBackRotation = 2;

// Each hiccup jumps to its start size and swells to twice it.
constexpr double kPulseStarts[] = {0.5, 0.6, 0.75, 0.9, 1.0};

// Five swells of n frames plus one frame for each of the five placings, four jumps and the final
// drop: n = 4 gives 25.
int64_t hickupFrames(int64_t n) {
  return 5 * n + 5;
}

// The turn back is a sixth tween and replaces the final drop, so four placings are left: n = 4
// gives 28.
int64_t hickupRotateFrames(int64_t n) {
  return 6 * n + 4;
}

int64_t hickupMs(int64_t speed) {
  return 5 * speed;
}

int64_t hickupRotateMs(int64_t speed) {
  return 6 * speed;
}

}  // namespace

HickupEffect::HickupEffect() : HickupEffect("Hickup", "Hickup", kDefaultSpeedMs, false) {}

// The base is built before turns_ is set, so its arguments have to use the parameter.
HickupEffect::HickupEffect(const char* name, const char* flaStem, int32_t defaultSpeedMs, bool turns)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = defaultSpeedMs,
                       .durationFrames = turns ? hickupRotateFrames : hickupFrames,
                       .durationMs = turns ? hickupRotateMs : hickupMs,
                       .defaultDelayMs = 500}),
      turns_(turns) {}

HickupEffect::~HickupEffect() = default;

// Makes a plain Hickup, so a derived class needs a clone of its own.
std::unique_ptr<TextEffect> HickupEffect::clone() const {
  auto copy = std::make_unique<HickupEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan HickupEffect::plan(const StepMeasures& m) const {
  const int32_t d = m.n;
  const double angle = turns_ ? kHickupHalfTurn : 0.0;
  const uint32_t flags = turns_ ? Tween::kScale | Tween::kRotate : Tween::kScale;
  const uint8_t options = turns_ ? 6 : 2;
  StepPlan plan;
  plan.start = {0, 0, kPulseStarts[0], kPulseStarts[0]};
  for (size_t j = 0; j < std::size(kPulseStarts); ++j) {
    const double from = kPulseStarts[j];
    // The first size is in plan.start, so only the later four need a jump. The jump also sets the
    // angle back to 0, which lets each swell turn from 0 to 180 again.
    if (j > 0) plan.rows.push_back(StepRow::place({0, 0, from, from}));
    StepRow swell{d, 0, flags, {0, 0, 2 * from, 2 * from, angle, angle}};
    swell.tweenOptions = options;
    plan.rows.push_back(swell);
  }
  if (!turns_) {
    plan.rows.push_back(StepRow::place({}));
    return plan;
  }
  // Back upright while shrinking to its own size.
  StepRow back{d, 0, flags, {}};
  back.tweenOptions = options;
  back.rotateDirection = kTurnBackRotation;
  plan.rows.push_back(back);
  return plan;
}

}  // namespace quillora
