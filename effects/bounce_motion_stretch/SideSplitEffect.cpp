/*
 * Plans a two-part move: the letter unfolds during the first f frames, then two copies fly off
 * during the next f. The reported length is therefore twice the speed, in frames and in
 * milliseconds alike. side_ only flips the sign of x, so both directions share one plan.
 */
#include "effects/bounce_motion_stretch/SideSplitEffect.h"

namespace quillora {

namespace {

int64_t twiceSplitFrames(int64_t n) {
  return 2 * n;
}

int64_t twiceSplitSpeed(int64_t speedMs) {
  return 2 * speedMs;
}

// The copy enters at frame f, moves for f - 1 frames and is removed at 2 * f, which is the length
// twiceSplitFrames() reports. With f = 12 it enters at 12 and is gone at 24.
CopyTrack splitCopy(const char* name, uint16_t depth, const char* layer, int32_t f, const StepState& end) {
  CopyTrack copy;
  copy.name = name;
  copy.depth = depth;
  copy.layer = layer;
  copy.firstFrame = f;
  StepRow away{f - 1, 0, Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha, end};
  away.tweenOptions = 6;
  copy.rows = {away};
  copy.removeFrame = 2 * f;
  return copy;
}

}  // namespace

SideSplitEffect::SideSplitEffect(const char* name, int32_t side)
    : StepTableEffect({.name = name,
                       // Both sides write the same symbol name.
                       .flaStem = "SideSplit",
                       .defaultSpeedMs = 1000,
                       .durationFrames = twiceSplitFrames,
                       .durationMs = twiceSplitSpeed,
                       .distanceKey = "distance",
                       .defaultDistance = 50,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}),
      side_(side) {}

SideSplitEffect::~SideSplitEffect() = default;

StepPlan SideSplitEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t s = m.fontSize;
  // SWF coordinates are in twips, twenty to a pixel, so the default distance of 50 becomes 1000.
  const int32_t t = distance * 20;
  StepPlan plan;
  plan.depth = 3;
  plan.copiesBelow = true;
  plan.start = {side_ * t, 0, 1.0, 0.1, 0, 0, 0.0};
  plan.rows = {{f, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  // Each copy has a name of its own: the one copy of the text reaches one instance only.
  plan.copies = {
      splitCopy("splitltr", 1, "Split", f, {-side_ * t, s, 0.8, 1.2, -130, -110, 0.0}),
      splitCopy("splitltr2", 2, "Split2", f, {-side_ * t, -s, 0.8, 1.2, 110, 130, 0.0}),
  };
  return plan;
}

}  // namespace quillora
