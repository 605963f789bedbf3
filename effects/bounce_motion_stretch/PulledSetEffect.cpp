/*
 * Turns one pull value into both the sideways stretch and the start offset of a single tween row,
 * which brings the letter to its natural state in the n frames reserved. The subclasses differ in
 * their names and in the sign kept in side_, which plan() applies to the offset.
 */
#include "effects/bounce_motion_stretch/PulledSetEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicFrame.h"
#include "foundation/ui/EditField.h"

namespace quillora {

PulledSetEffect::PulledSetEffect(const char* name, const char* flaStem, int side)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; }}),
      side_(side) {}

PulledSetEffect::~PulledSetEffect() = default;

const EffectParameters* PulledSetEffect::parameters() const {
  // One table serves every instance: it refers to the fields as members and holds no values of an
  // effect, so the returned pointer stays valid for the whole run. The edit takes digits only,
  // while the range also admits a negative pull.
  static constexpr EffectParameters kPulledParameters{
      .list = {{.xml = "speed",
                .field = ownField(&PulledSetEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "pull_amount",
                .field = ownField(&PulledSetEffect::pullAmount),
                .defaultValue = kDefaultPull,
                .low = -kMaxScale,
                .high = kMaxScale}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(kPullLabelId, 35, "Pull:"),
                                    cells::edit(kPullLabelId + 1, 40, 1, EditField::kDigits)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kPulledParameters;
}

StepPlan PulledSetEffect::plan(const StepMeasures& m) const {
  // The field is public and can be set without passing the table's range, so the limit is applied
  // again here.
  const double pull = std::clamp(pullAmount, -kMaxScale, kMaxScale);
  // A pull of 10 with side 1 and a font size of 480 gives x = 2400, five font sizes to the right.
  // A negative pull mirrors the letter and also swaps the side it starts from.
  const auto x = static_cast<int32_t>(pull * 0.5 * (side_ * m.fontSize));
  StepPlan plan;
  plan.start = {x, 0, pull, 1.0, 0, 0, 0.0};
  // Natural width at the start (a pull of 1) writes no scale.
  plan.startScaleAlways = false;
  StepRow row{m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  row.tweenOptions = CPicFrame::kSpinTweenOptions;
  plan.rows = {row};
  return plan;
}

}  // namespace quillora
