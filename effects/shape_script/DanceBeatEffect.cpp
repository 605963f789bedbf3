#include "effects/shape_script/DanceBeatEffect.h"

namespace quillora {

namespace {

// Written as the 16.16 terms 58982 and 39322.
constexpr double kSmaller = 0.9;
constexpr double kSmallest = 0.6;

StepState sized(double scale) {
  return {0, 0, scale, scale};
}

}  // namespace

DanceBeatEffect::DanceBeatEffect()
    : StepTableEffect({.name = "Dance Beat",
                       .flaStem = "DanceBeat",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDelayMs = 500,
                       .defaultApplyUnit = kWord,
                       .speedFiltered = false}) {}

DanceBeatEffect::~DanceBeatEffect() = default;

std::unique_ptr<TextEffect> DanceBeatEffect::clone() const {
  auto copy = std::make_unique<DanceBeatEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DanceBeatEffect::plan(const StepMeasures& m) const {
  // Full size for the first third of the beat, 90 % for the rest, 60 % for one frame.
  const int32_t f = m.n;
  const int32_t t = f / 3;
  StepPlan plan;
  plan.stops = false;
  plan.startScaleAlways = false;
  plan.flaEmptyLayerFirst = true;
  if (f == 0) {
    // Every jump falls into the first frame: the last one shows.
    plan.start = sized(kSmallest);
  } else if (t == 0) {
    plan.start = sized(kSmaller);
    plan.rows = {StepRow::hold(f - 1), StepRow::place(sized(kSmallest))};
  } else {
    plan.rows = {StepRow::hold(t - 1), StepRow::place(sized(kSmaller)), StepRow::hold(f - t - 1),
                 StepRow::place(sized(kSmallest))};
  }
  plan.flaKeys = {{.span = t, .pose = {}},
                  {.span = f - t, .pose = sized(kSmaller), .named = true},
                  {.span = 1, .pose = sized(kSmallest)}};
  return plan;
}

}  // namespace quillora
