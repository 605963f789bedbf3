/*
 * Builds a five-step table that takes a letter up, over, down past its place, upright again and
 * home. The states are measured from the letter's place with y growing downwards, so -d lies above
 * it and d below.
 */
#include "effects/bounce_motion_stretch/UpDownEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {
// Keyframes that keep a new frame's tween options.
constexpr uint8_t kUpDownKept = CPicFrame::kDefaultTweenOptions;

}  // namespace

// The factor 6 is the sum of the rows in plan(), n + n + 2n + n + n, and has to change with them.
UpDownEffect::UpDownEffect()
    : StepTableEffect({.name = "Up Down",
                       .flaStem = "UpDown",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 6 * n; },
                       .durationMs = [](int64_t speed) { return 6 * speed; },
                       .distanceKey = "distance",
                       .defaultDistance = kDefaultDistance,
                       .distanceLabel = "Distance:",
                       .distanceLabelWidth = 50,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

UpDownEffect::~UpDownEffect() = default;

std::unique_ptr<TextEffect> UpDownEffect::clone() const {
  auto copy = std::make_unique<UpDownEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan UpDownEffect::plan(const StepMeasures& m) const {
  // The default distance of 50 becomes 1000 twips.
  const int32_t d = distance * 20;
  constexpr uint32_t kTurning = Tween::kMove | Tween::kScale | Tween::kRotate;
  constexpr double kUpsideDown = 180;
  constexpr int32_t kEaseOut = 100;
  StepPlan plan;
  plan.start = {0, 0, 1.0, 1.0, 0, 0, 0.0};
  // The descent covers 2 * d, from -d to d, and so gets twice the frames of the rise. Its product
  // is taken in 64 bits, so doubling a large m.n cannot overflow before stepFrames receives it.
  plan.rows = {
      {m.n, kEaseOut, Tween::kMove | Tween::kAlpha, {0, -d}, StepRow::kSameSpan, kUpDownKept},  // rise
      {m.n,
       0,
       kTurning,
       {0, -d, 1.0, 1.0, kUpsideDown, kUpsideDown},
       StepRow::kSameSpan,
       kUpDownKept},  // half
                      // turn
      {stepFrames(2 * int64_t{m.n}),
       kEaseOut,
       kTurning,
       {0, d, 1.0, 1.0, kUpsideDown, kUpsideDown},
       StepRow::kSameSpan,
       kUpDownKept},                                                           // descent
      {m.n, 0, kTurning, {0, d}, StepRow::kSameSpan, kUpDownKept},             // turn back
      {m.n, kEaseOut, Tween::kMove, {0, 0}, StepRow::kSameSpan, kUpDownKept},  // return
  };
  plan.depth = 2;
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
