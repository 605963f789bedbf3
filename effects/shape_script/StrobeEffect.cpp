/*
 * Turns a fixed table of end states into equally long steps that change scale and alpha together.
 * The constructor's 18 is the number of rows in kBlinks, so a row added or removed must change
 * both duration rules as well; with m.n = 2 the steps take 3 frames each, 54 together, as 18 * 2 +
 * 18 says.
 */
#include "effects/shape_script/StrobeEffect.h"

namespace quillora {

namespace {

// Where each blink step ends: scale x, scale y, alpha.
struct Blink {
  double scaleX;
  double scaleY;
  double alpha;
};

// Alpha alternates from row to row, beginning with 0, and the last row must stay at scale 1 and
// alpha 1, where the letter comes to rest.
constexpr Blink kBlinks[] = {
    {2.5, 1.0, 0}, {6.5, 1.0, 1}, {19.5, 3.8, 0}, {7.5, 1.0, 1}, {4.0, 1.0, 0}, {25.0, 25.0, 1},
    {6.5, 6.5, 0}, {6.0, 6.0, 1}, {5.5, 5.5, 0},  {5.0, 5.0, 1}, {4.5, 4.5, 0}, {4.0, 4.0, 1},
    {3.5, 3.5, 0}, {3.0, 3.0, 1}, {2.5, 2.5, 0},  {2.0, 2.0, 1}, {1.5, 1.5, 0}, {1.0, 1.0, 1},
};

}  // namespace

StrobeEffect::StrobeEffect()
    : StepTableEffect({.name = "Strobe",
                       .flaStem = "Strobe",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 18 * n + 18; },
                       .durationMs = [](int64_t speed) { return 18 * speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

StrobeEffect::~StrobeEffect() = default;

std::unique_ptr<TextEffect> StrobeEffect::clone() const {
  auto copy = std::make_unique<StrobeEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan StrobeEffect::plan(const StepMeasures& m) const {
  // A step lasts a frame even at speed 0.
  const int32_t frames = stepFrames(int64_t{m.n} + 1);
  StepPlan plan;
  for (const Blink& blink : kBlinks)
    plan.rows.push_back(
        {frames, 0, Tween::kScale | Tween::kAlpha, {0, 0, blink.scaleX, blink.scaleY, 0, 0, blink.alpha}});
  return plan;
}

}  // namespace quillora
