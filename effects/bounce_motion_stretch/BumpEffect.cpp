/*
 * Plans a slide in from the left that changes neither scale nor alpha: a hold, a move past the
 * place and a move back. The hold and the slide share one length, and the rest of n goes to the
 * settling. The two duration lambdas in the constructor repeat these proportions, so a change of
 * the shares in plan() has to be made there too.
 */
#include "effects/bounce_motion_stretch/BumpEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {
// Keyframes that keep a new frame's tween options.
constexpr uint8_t kKept = CPicFrame::kDefaultTweenOptions;

}  // namespace

BumpEffect::BumpEffect()
    : StepTableEffect(
          {.name = "Bump",
           .flaStem = "Bump",
           .defaultSpeedMs = kDefaultSpeedMs,
           .durationFrames = [](int64_t n) { return n + stepShare(0.7, static_cast<int32_t>(n)); },
           .durationMs =
               [](int64_t speed) {
                 // 500 ms gives 350 + 350 + 150 = 850.
                 const double ms = static_cast<double>(speed);
                 return static_cast<int64_t>(ms * 0.7 * 2 + ms * 0.3);
               },
           .speedFiltered = false}) {}

BumpEffect::~BumpEffect() = default;

std::unique_ptr<TextEffect> BumpEffect::clone() const {
  auto copy = std::make_unique<BumpEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan BumpEffect::plan(const StepMeasures& m) const {
  const int32_t w = stepShare(0.6, m.fontSize);
  // With n = 10 the hold and the slide take 7 frames each and the settling 3: 17 in all, as in
  // durationFrames.
  const int32_t wait = stepShare(0.7, m.n);
  // Two pixels past its place.
  constexpr int32_t kOvershoot = 40;
  StepPlan plan;
  plan.start = {-w, 0};
  // A translation only.
  plan.startScaleAlways = false;
  plan.rows = {
      StepRow::hold(wait),
      {wait, 0, Tween::kMove, {kOvershoot, 0}, StepRow::kSameSpan, kKept},  // slide past the place
      {m.n - wait, 0, Tween::kMove, {0, 0}, StepRow::kSameSpan, kKept},     // settle back
  };
  return plan;
}

}  // namespace quillora
