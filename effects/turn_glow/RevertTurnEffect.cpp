#include "effects/turn_glow/RevertTurnEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

RevertTurnEffect::RevertTurnEffect(const char* name, const char* flaStem, bool upsideDown)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = nullptr,
                       .durationMs = [](int64_t speed) -> int64_t { return 2 * speed; },
                       .speedFiltered = false}),
      upsideDown_(upsideDown) {
  // The base made its defaults before this class's table was reachable.
  resetToDefaults();
}

RevertTurnEffect::~RevertTurnEffect() = default;

int32_t RevertTurnEffect::durationFrames() const {
  const int64_t frames = 2 * int64_t{msToFrames(speedMs)} + msToFrames(revertDelayMs) + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 0, std::numeric_limits<int32_t>::max()));
}

int32_t RevertTurnEffect::durationMs() const {
  const int64_t ms = 2 * int64_t{speedMs} + revertDelayMs;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

StepPlan RevertTurnEffect::plan(const StepMeasures& m) const {
  const int32_t c = m.n;
  const int32_t d = msToFrames(revertDelayMs);
  // The sliver is half a frame's share of the turn thick; with no frames to turn in
  // there is no sliver, and the letter rests after the hold.
  const double w = c > 0 ? 1.0 / (2.0 * c) : 1.0;
  const auto pose = [this](double thickness, double turned) {
    return upsideDown_ ? StepState{0, 0, 1.0, thickness, 0, turned}
                       : StepState{0, 0, thickness, 1.0, turned, 0};
  };
  StepPlan plan;
  plan.start = pose(1.0, 180);
  plan.rows = {
      StepRow::hold(d),                     // reversed, waiting
      {c, 0, Tween::kScale, pose(w, 180)},  // closes to a sliver
      StepRow::place(pose(w, 0)),           // the sliver faces the right way
      {c, 0, Tween::kScale, pose(1.0, 0)},  // and opens
  };
  // The turn's first tween is "ltr" as well as the reversed letter holding before it.
  plan.flaNameFirstTween = true;
  return plan;
}

const EffectParameters* RevertTurnEffect::parameters() const {
  static constexpr EffectParameters kRevertTurnParameters{
      .list = {{.xml = "speed",
                .field = ownField(&RevertTurnEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "revert_delay",
                .field = ownField(&RevertTurnEffect::revertDelayMs),
                .defaultValue = kDefaultRevertDelayMs,
                .low = 0,
                .seconds = true}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(6003, 60, "Turn Delay:"), cells::edit(6004, 50, 1),
                                    cells::label(6005, 20, "sec")}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kRevertTurnParameters;
}

}  // namespace quillora
