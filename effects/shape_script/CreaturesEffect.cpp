#include "effects/shape_script/CreaturesEffect.h"

#include <string>

namespace quillora {

namespace {
constexpr uint8_t kCreaturesSpinOptions = 6;

// Where each copy starts (scales and angles) and the wave it unfolds in.
struct CreatureCopy {
  double scaleX;
  double scaleY;
  double angle0;
  double angle1;
  int32_t wave;
};

constexpr CreatureCopy kCreaturesCopies[] = {
    {1.5, 1.0, -45, 0, 0},   // beside the letter, sheared the other way
    {1.0, 1.5, 0, 45, 1},    // second wave
    {1.0, 1.5, 0, -45, 1},   //
    {1.2, 1.1, 30, 60, 2},   // third wave
    {1.2, 1.1, -30, -60, 2}  //
};

StepRow unfold(int32_t frames) {
  StepRow row{frames, 0, Tween::kScale | Tween::kRotate, {}};
  row.tweenOptions = kCreaturesSpinOptions;
  return row;
}

}  // namespace

CreaturesEffect::CreaturesEffect()
    : StepTableEffect({.name = "Creatures",
                       .flaStem = "Creatures",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 3 * n; },
                       .durationMs = [](int64_t speed) { return 3 * speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

CreaturesEffect::~CreaturesEffect() = default;

std::unique_ptr<TextEffect> CreaturesEffect::clone() const {
  auto copy = std::make_unique<CreaturesEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan CreaturesEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  StepPlan plan;
  plan.start = {0, 0, 1.5, 1.0, 45, 0};
  plan.rows = {unfold(f)};
  // The copies all read "ltr" under names of their own: one name for all six would let
  // the letter's placement tell only one of them its character.
  for (int i = 0; i < 5; ++i) {
    const CreatureCopy& c = kCreaturesCopies[i];
    CopyTrack copy;
    copy.name = "copy" + std::to_string(i + 1);
    copy.depth = static_cast<uint16_t>(i + 2);
    // Each later wave is placed a frame before its tween starts.
    copy.firstFrame = c.wave == 0 ? 0 : c.wave * f - 1;
    copy.start = {0, 0, c.scaleX, c.scaleY, c.angle0, c.angle1};
    copy.rows = {unfold(f)};
    copy.removeFrame = (c.wave + 1) * f + (c.wave == 0 ? 1 : 0);
    plan.copies.push_back(copy);
  }
  return plan;
}

}  // namespace quillora
