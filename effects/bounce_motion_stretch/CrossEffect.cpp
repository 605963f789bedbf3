/*
 * Plays three tracks against one clock of two phases, n frames each. The letter holds still
 * through the first phase while the tall and flat copies shrink to the quarter size it will grow
 * from. In the second phase the letter and the tall copy grow together to the same state and then
 * part.
 */
#include "effects/bounce_motion_stretch/CrossEffect.h"

namespace quillora {

CrossEffect::CrossEffect()
    : StepTableEffect({.name = "Cross",
                       .flaStem = "Cross",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 2 * n; },
                       .durationMs = [](int64_t speed) { return 2 * speed; }}) {}

CrossEffect::~CrossEffect() = default;

std::unique_ptr<TextEffect> CrossEffect::clone() const {
  auto copy = std::make_unique<CrossEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan CrossEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  // An odd n gives its spare frame to the second part: n = 25 splits into 12 and 13, so the sum
  // stays n.
  const int32_t h = f / 2;
  const int32_t k = f - h;
  const StepState quarter{0, 0, 0.25, 0.25, 0, 0, 1.0};
  const StepState grown{0, 0, 1.5, 1.5, 0, 0, 1.0};
  StepPlan plan;
  // The letter waits invisible for the first half, then grows past its size and settles.
  plan.start = {0, 0, 0.25, 0.25, 0, 0, 0.0};
  plan.flaNameEveryTween = true;
  plan.rows = {StepRow::hold(f),
               {h, 0, Tween::kScale | Tween::kAlpha, grown},
               {k, 0, Tween::kScale, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};

  CopyTrack tall;
  tall.name = "vltr";
  tall.depth = 2;
  tall.start = {0, 0, 0.3, 8.0, 0, 0, 0.0};
  // One frame shorter than the letter's settling, so this track ends at f + h + k - 1 = 2f - 1 and
  // is removed on the next frame.
  StepRow fade{k - 1, 0, Tween::kScale | Tween::kAlpha, {0, 0, 3.0, 3.0, 0, 0, 0.0}};
  // The document plays the last step over h - 1 frames, easing out.
  fade.flaSpan = h - 1;
  fade.flaEase = 80;
  tall.rows = {{f, -80, Tween::kScale | Tween::kAlpha, quarter}, {h, 0, Tween::kScale, grown}, fade};
  tall.removeFrame = 2 * f;
  tall.flaNameEvery = true;

  CopyTrack flat;
  flat.name = "hltr";
  flat.depth = 3;
  flat.start = {0, 0, 8.0, 0.3, 0, 0, 0.0};
  flat.rows = {{f, -80, Tween::kScale | Tween::kAlpha, quarter}};
  // Removed right after its single row, just as the letter begins to show.
  flat.removeFrame = f + 1;
  flat.flaNameEvery = true;

  plan.copies = {tall, flat};
  return plan;
}

}  // namespace quillora
