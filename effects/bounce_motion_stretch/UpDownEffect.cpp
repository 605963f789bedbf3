#include "effects/bounce_motion_stretch/UpDownEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

constexpr uint32_t kMove = Tween::kMove;
constexpr uint32_t kScale = Tween::kScale;
constexpr uint32_t kTurn = Tween::kRotate;
constexpr uint32_t kAlpha = Tween::kAlpha;
// Keyframes that keep a new frame's tween options.
constexpr uint8_t kKept = CPicFrame::kDefaultTweenOptions;
constexpr int32_t kSame = StepRow::kSameSpan;

}  // namespace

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
                       .speedFiltered = false,
                       .signedDistance = true}) {}

UpDownEffect::~UpDownEffect() = default;

std::unique_ptr<TextEffect> UpDownEffect::clone() const {
  auto copy = std::make_unique<UpDownEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan UpDownEffect::plan(const StepMeasures& m) const {
  const int32_t d = distance * 20;
  constexpr uint32_t kTurning = kMove | kScale | kTurn;
  constexpr double kUpsideDown = 180;
  constexpr int32_t kEaseOut = 100;
  StepPlan plan;
  plan.start = {0, 0, 1.0, 1.0, 0, 0, 0.0};
  plan.rows = {
      {m.n, kEaseOut, kMove | kAlpha, {0, -d}, kSame, kKept},                         // rise
      {m.n, 0, kTurning, {0, -d, 1.0, 1.0, kUpsideDown, kUpsideDown}, kSame, kKept},  // half turn
      {stepFrames(2 * int64_t{m.n}),
       kEaseOut,
       kTurning,
       {0, d, 1.0, 1.0, kUpsideDown, kUpsideDown},
       kSame,
       kKept},                                       // descent
      {m.n, 0, kTurning, {0, d}, kSame, kKept},      // turn back
      {m.n, kEaseOut, kMove, {0, 0}, kSame, kKept},  // return
  };
  plan.depth = 2;
  plan.flaAlphaEffect = true;
  return plan;
}

}  // namespace quillora
