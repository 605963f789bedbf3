/*
 * Builds a hold, a stretch and five wobbles as consecutive rows of one plan, each scaling from
 * where the one before it ended. The turn delay and the wobbles lie outside the speed, so
 * durationMs() adds them to it and must stay in step with the rows that plan() lists.
 */
#include "effects/bounce_motion_stretch/RubberEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

RubberEffect::RubberEffect()
    : StepTableEffect({.name = "Rubber",
                       .flaStem = "Rubber",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // The delay and the wobbles count too: the plan's frames.
                       .durationFrames = nullptr,
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

RubberEffect::~RubberEffect() = default;

const EffectParameters* RubberEffect::parameters() const {
  // Both values are kept in milliseconds and shown in seconds.
  static constexpr EffectParameters kRubberParameters{
      .list = {{.xml = "speed",
                .field = ownField(&RubberEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "rubber_delay",
                .field = ownField(&RubberEffect::rubberDelayMs),
                .defaultValue = kDefaultDelayMs,
                .low = 0,
                .seconds = true}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(kDelayLabelId, 60, "Turn Delay:"),
                                    cells::edit(kDelayLabelId + 1, 50, 1),
                                    cells::label(kDelayLabelId + 2, 20, "sec")}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kRubberParameters;
}

std::unique_ptr<TextEffect> RubberEffect::clone() const {
  auto copy = std::make_unique<RubberEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t RubberEffect::durationMs() const {
  // The first term is 64-bit, which makes the sum so too, and a large delay and speed cannot
  // overflow before the clamp. The defaults give 500 + 1000 + 1000 = 2500 ms. The 5 is the number
  // of heights in the loop of plan(); adding or removing a wobble there means changing it here.
  const int64_t ms = int64_t{rubberDelayMs} + speedMs + 5 * kWobbleMs;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

StepPlan RubberEffect::plan(const StepMeasures& m) const {
  // A negative delay counts as no hold, so the row never gets a negative length.
  const int32_t d = msToFrames(std::max(rubberDelayMs, 0));
  const int32_t g = msToFrames(kWobbleMs);
  StepPlan plan;
  plan.startScaleAlways = false;
  // The letter keeps its name through the hold into the first stretch.
  plan.flaNameFirstTween = true;
  StepRow stretch{m.n, 0, Tween::kScale, {0, 0, 0.5, 10.0, 0, 0, 1.0}};
  // The document stretches to eight times the height, the movie to ten.
  stretch.flaEnd = StepState{0, 0, 0.5, 8.0, 0, 0, 1.0};
  plan.rows = {StepRow::hold(d), stretch};
  // The heights are shares of the natural height, not of the previous wobble: the movie goes from
  // 10 to 0.7, 1.7, 0.8, 1.2 and 1. The first wobble also brings the width back from 0.5 to 1. The
  // list has to end in 1.0 for the letter to rest at its own size.
  for (const double height : {0.7, 1.7, 0.8, 1.2, 1.0})
    plan.rows.push_back({g, 0, Tween::kScale, {0, 0, 1.0, height, 0, 0, 1.0}});
  return plan;
}

}  // namespace quillora
