/*
 * Sends the letter on a loop above and below its place and back, flattening and fading it on the
 * way. plan() writes the path twice, as SWF rows and as FLA keys, so a change of route belongs in
 * both lists. Alpha falls from full to 0.25 at the turned pass through the middle and then rises
 * again.
 */
#include "effects/turn_glow/SpiralEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

// Eight tweened rows of n frames and two single placements give 8 * n + 2: 82 frames for n = 10.
SpiralEffect::SpiralEffect()
    : StepTableEffect({.name = "Spiral",
                       .flaStem = "Spiral",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return 8 * n + 2; },
                       .durationMs = [](int64_t speed) -> int64_t { return 8 * speed; },
                       .defaultDistance = 50,
                       .speedFiltered = false}) {}

SpiralEffect::~SpiralEffect() = default;

std::unique_ptr<TextEffect> SpiralEffect::clone() const {
  auto copy = std::make_unique<SpiralEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SpiralEffect::plan(const StepMeasures& m) const {
  // The farthest offset; the default distance of 50 gives 1000.
  const int32_t big = 20 * distance;
  const int32_t b = stepShare(0.6, big);
  // Rotation is left out, so the half turns come from the two placements at the far ends, where
  // the letter is flattest.
  constexpr uint32_t kPath = Tween::kMove | Tween::kScale | Tween::kAlpha;
  StepPlan plan;
  plan.rows = {
      {m.n, 0, kPath, {0, -b, 0.75, 0.5, 0, 0, 0.8}},
      {m.n, 0, kPath, {0, -big, 0.75, 0.06, 0, 0, 0.6}},
      StepRow::place({0, -big, 0.75, 0.06, 180, 180, 0.6}),
      {m.n, 0, kPath, {0, -b, 0.75, 0.06, 180, 180, 0.4}},
      {m.n, 0, kPath, {0, 0, 0.75, 0.5, 180, 180, 0.25}},
      {m.n, 0, kPath, {0, b, 0.75, 0.75, 180, 180, 0.4}},
      {m.n, 0, kPath, {0, big, 0.75, 0.06, 180, 180, 0.6}},
      StepRow::place({0, big, 0.75, 0.06, 0, 0, 0.6}),
      {m.n, 0, kPath, {0, b, 0.75, 0.5, 0, 0, 0.8}},
      {m.n, 0, kPath, {}},
  };
  const auto key = [](int32_t span, StepState pose, bool tween) { return FlaKey{span, pose, tween}; };
  // A key holds the pose its span starts from, so the list begins with the resting pose. The
  // one-frame keys at the far ends are not tweened, which makes the half turn a jump.
  plan.flaKeys = {
      key(m.n, {}, true),
      key(m.n, {0, -b, 0.75, 0.5, 0, 0, 0.8}, true),
      key(1, {0, -big, 0.75, 0.06, 0, 0, 0.6}, false),
      key(m.n, {0, -big, 0.75, 0.06, 180, 180, 0.6}, true),
      key(m.n, {0, -b, 0.75, 0.5, 180, 180, 0.4}, true),
      key(m.n, {0, 0, 0.75, 0.75, 180, 180, 0.25}, true),
      key(m.n, {0, b, 0.75, 0.5, 180, 180, 0.4}, true),
      key(1, {0, big, 0.75, 0.06, 180, 180, 0.6}, false),
      key(m.n, {0, big, 0.75, 0.06, 0, 0, 0.6}, true),
      key(m.n, {0, b, 0.75, 0.5, 0, 0, 0.8}, true),
      key(1, {}, false),
  };
  return plan;
}

}  // namespace quillora
