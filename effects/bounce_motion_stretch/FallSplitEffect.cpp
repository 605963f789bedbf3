/*
 * Plans a two-part entrance of twice the speed: the letter lands in the first half and a copy of
 * it falls away in the second. A variant supplies only the name and the copy's final state.
 */
#include "effects/bounce_motion_stretch/FallSplitEffect.h"

namespace quillora {

namespace {

int64_t twiceFrames(int64_t n) {
  return 2 * n;
}

int64_t twiceSpeed(int64_t speedMs) {
  return 2 * speedMs;
}

}  // namespace

FallSplitEffect::FallSplitEffect(const Variant& variant)
    : StepTableEffect({.name = variant.name,
                       // Both variants write the same symbol name.
                       .flaStem = "FallSplitOff",
                       .defaultSpeedMs = 1000,
                       .durationFrames = twiceFrames,
                       .durationMs = twiceSpeed,
                       .distanceKey = "distance",
                       .defaultDistance = 50,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}),
      variant_(variant) {}

FallSplitEffect::~FallSplitEffect() = default;

StepPlan FallSplitEffect::plan(const StepMeasures& m) const {
  const int32_t d = distance * 20;
  StepPlan plan;
  // The letter sits at depth 2 to leave depth 1, below it, for the copy.
  plan.depth = 2;
  plan.copiesBelow = true;
  plan.start = {0, -d, 0.1, 0.1, 0, 0, 0.0};
  plan.rows = {{m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  // The copy splits off in the frame the letter lands.
  CopyTrack copy;
  copy.name = "splitltr";
  copy.depth = 1;
  copy.layer = "Split";
  copy.firstFrame = m.n;
  // The factors scale the distance in twips: 50 pixels make d = 1000, so factors 0 and 1 end the
  // copy at (0, 1000), straight below.
  const StepState end{variant_.endXPerD * d,
                      variant_.endYPerD * d,
                      variant_.endScaleX,
                      variant_.endScaleY,
                      variant_.endAngle0,
                      variant_.endAngle1,
                      0.0};
  // The copy's own first frame counts as one of its m.n frames, so the fall gets one less. With
  // m.n = 25 it appears at frame 25, falls for 24 and is removed at 50, the full duration.
  StepRow fall{m.n - 1, 0, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, end};
  fall.tweenOptions = 6;
  copy.rows = {fall};
  copy.removeFrame = 2 * m.n;
  plan.copies.push_back(copy);
  return plan;
}

}  // namespace quillora
