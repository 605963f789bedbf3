#include "effects/bounce_motion_stretch/FromSideEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

FromSideEffect::FromSideEffect(const char* name, const char* flaStem, int sideX, int sideY)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}),
      sideX_(sideX),
      sideY_(sideY) {}

FromSideEffect::~FromSideEffect() = default;

StepPlan FromSideEffect::plan(const StepMeasures& m) const {
  StepPlan plan;
  plan.start = {sideX_ * m.stageWidth, sideY_ * m.stageHeight, 1.0, 1.0, 0, 0, 0.0};
  // A translation only.
  plan.startScaleAlways = false;
  // The FLA symbol's first layer stays empty, "Letter" coming second.
  plan.flaEmptyLayerFirst = true;
  // Eased out; the FLA keyframe keeps a new frame's tween options.
  plan.rows = {
      {m.n, 80, Tween::kMove | Tween::kAlpha, {0, 0}, StepRow::kSameSpan, CPicFrame::kDefaultTweenOptions}};
  return plan;
}

}  // namespace quillora
