/*
 * Describes two alpha fades, out and back in, that repeat because plan() turns off the clip's
 * stop. Both fades last m.n + 1 frames, which the duration rule in the constructor must match:
 * with m.n = 2 they take 3 frames each, and 2 * 2 + 2 = 6.
 */
#include "effects/shape_script/Strobe2Effect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

StepRow fade(int32_t frames, double alpha) {
  StepRow row{frames, 0, Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, alpha}};
  row.tweenOptions = CPicFrame::kDefaultTweenOptions;
  return row;
}

}  // namespace

Strobe2Effect::Strobe2Effect()
    : StepTableEffect({.name = "Strobe 2",
                       .flaStem = "Strobe2",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 2 * n + 2; },
                       .durationMs = [](int64_t speed) { return 2 * speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

Strobe2Effect::~Strobe2Effect() = default;

std::unique_ptr<TextEffect> Strobe2Effect::clone() const {
  auto copy = std::make_unique<Strobe2Effect>();
  copy->copySettings(this);
  return copy;
}

StepPlan Strobe2Effect::plan(const StepMeasures& m) const {
  // A fade lasts a frame even at speed 0.
  const int32_t frames = stepFrames(int64_t{m.n} + 1);
  StepPlan plan;
  plan.stops = false;
  plan.rows = {fade(frames, 0.0), fade(frames, 1.0)};
  return plan;
}

}  // namespace quillora
