/*
 * Spins a letter about its horizontal axis by changing its height alone, in a fixed table that
 * ignores the measures passed to plan(). The angle switches between rows, while the letter is a
 * sliver.
 */
#include "effects/turn_glow/SpinnerHorizontalEffect.h"

#include <iterator>
#include <limits>

namespace quillora {

// Constant timing: the rows of plan() add up to 33 frames, one less than the 34 given here.
SpinnerHorizontalEffect::SpinnerHorizontalEffect()
    : StepTableEffect({.name = "Spinner Horizontal",
                       .flaStem = "HSpinner",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t) -> int64_t { return 34; },
                       .durationMs = [](int64_t) -> int64_t { return 3000; },
                       .defaultDelayMs = 100,
                       .speedFiltered = false}) {}

SpinnerHorizontalEffect::~SpinnerHorizontalEffect() = default;

std::unique_ptr<TextEffect> SpinnerHorizontalEffect::clone() const {
  auto copy = std::make_unique<SpinnerHorizontalEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SpinnerHorizontalEffect::plan(const StepMeasures&) const {
  // Scale only: each half turn keeps the angles it starts from.
  StepPlan plan;
  plan.start = {0, 0, 1.0, 1.0, 0, 180};
  plan.flaLayer = "Letter";
  plan.flaEmptyLayerFirst = true;
  // Closing and opening alternate, and each row is a frame longer than the last, which slows the
  // spin. The letter opens at angle 0, then 180, then 0, so it ends upright.
  const struct {
    int32_t frames;
    double turned;
    double scaleY;
  } halves[] = {{3, 180, 0.01}, {4, 0, 1.0}, {5, 0, 0.01}, {6, 180, 1.0}, {7, 180, 0.01}, {8, 0, 1.0}};
  for (const auto& half : halves) {
    StepRow row{half.frames, 0, Tween::kScale, {0, 0, 1.0, half.scaleY, 0, half.turned}};
    // Starting at the row's own end angle keeps the angle constant within the row.
    plan.rows.push_back(row.from(0, half.turned));
  }
  return plan;
}

}  // namespace quillora
