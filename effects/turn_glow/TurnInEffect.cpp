#include "effects/turn_glow/TurnInEffect.h"

#include "fla/CPicFrame.h"

namespace quillora {

namespace {

// f + 2 x floor(f / 2) + 1, for frames and milliseconds alike.
int64_t turnInLength(int64_t value) {
  return value + 2 * (value / 2) + 1;
}

}  // namespace

TurnInEffect::TurnInEffect(const char* name, int32_t side)
    : StepTableEffect({.name = name,
                       // Both sides write the same symbol name; the item index keeps them apart.
                       .flaStem = "TurnInFromLeft",
                       .defaultSpeedMs = 1000,
                       .durationFrames = turnInLength,
                       .durationMs = turnInLength,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}),
      side_(side) {}

TurnInEffect::~TurnInEffect() = default;

StepPlan TurnInEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t h = f / 2;
  const int32_t x0 = side_ * m.stageWidth;
  constexpr StepState kMirrored{0, 0, 1.0, 1.0, 180, 0, 0.5};
  constexpr StepState kSliver{0, 0, 0.01, 1.0, 180, 0, 0.5};
  constexpr StepState kFlipped{0, 0, 0.01, 1.0, 0, 0, 1.0};
  constexpr uint32_t kTurn = Tween::kScale | Tween::kRotate;
  StepPlan plan;
  plan.start = {x0, 0, 1.0, 1.0, 180, 0, 0.0};
  plan.rows = {
      {f, 80, Tween::kMove | kTurn | Tween::kAlpha, kMirrored},  // slide in, mirrored, half there
      {h, 0, kTurn, kSliver},                                    // narrow to a sliver
      StepRow::place(kFlipped),                                  // flip to the front, opaque
      {h, 0, kTurn, {}},                                         // widen to rest
  };
  // The symbol's frame n shows the clip's frame n - 1: the third keyframe is the last
  // narrowing frame, the fourth the flip.
  plan.flaEmptyLayerFirst = true;
  plan.flaAlphaEffect = true;
  const auto key = [](int32_t span, StepState pose, bool tween, uint8_t options = 2, int32_t ease = 0) {
    return FlaKey{span, pose, tween, options, ease};
  };
  plan.flaKeys = {
      key(f, {x0, 0, 1.0, 1.0, 180, 0, 0.0}, true, CPicFrame::kDefaultTweenOptions, 80),
      key(h, kMirrored, true),
      key(1, kSliver, false),
      key(h, kFlipped, true),
      key(1, {}, false),
  };
  return plan;
}

}  // namespace quillora
