#include "effects/bounce_motion_stretch/SprintEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicFrame.h"

namespace quillora {

namespace {

constexpr int32_t kDefaultBendSpeedMs = 300;

int64_t sprintRunMs(int64_t speedMs) {
  return speedMs;
}

int32_t saturatedSprint(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

SprintEffect::SprintEffect(const Variant& variant)
    : StepTableEffect({.name = variant.name,
                       .flaStem = variant.flaStem,
                       .defaultSpeedMs = 1000,
                       .durationFrames = nullptr,
                       .durationMs = sprintRunMs,
                       .speedFiltered = false}),
      variant_(variant) {
  // The base reset ran before this class was complete.
  resetToDefaults();
}

const EffectParameters* SprintEffect::parameters() const {
  static constexpr EffectParameters kSprintParameters{
      .list = {{.xml = "speed",
                .field = ownField(&SprintEffect::speedMs),
                .defaultValue = 1000,
                .low = 0,
                .seconds = true},
               // The bends' speed is saved but has no control.
               {.xml = "bend_speed",
                .field = ownField(&SprintEffect::bendSpeedMs),
                .defaultValue = kDefaultBendSpeedMs,
                .low = 0}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kSprintParameters;
}

SprintEffect::~SprintEffect() = default;

int32_t SprintEffect::durationFrames() const {
  // The length of the run and two bends, counted as one span; the clip itself takes a
  // frame more than that at most frame rates.
  return saturatedSprint(int64_t{msToFrames(saturatedSprint(2 * int64_t{bendSpeedMs}))} +
                         msToFrames(speedMs));
}

int32_t SprintEffect::durationMs() const {
  return saturatedSprint(int64_t{speedMs} + 2 * int64_t{bendSpeedMs});
}

StepPlan SprintEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t b = msToFrames(bendSpeedMs);
  const int32_t s = m.fontSize;
  const int32_t w = m.stageWidth;
  const int32_t p = static_cast<int32_t>(-variant_.copySide * s * 0.2);
  const int32_t q = static_cast<int32_t>(-variant_.copySide * s * 0.1);
  const double a = variant_.slant;
  constexpr uint32_t kRun = Tween::kMove | Tween::kAlpha;
  constexpr uint32_t kBend = Tween::kMove | Tween::kRotate | Tween::kAlpha;
  StepPlan plan;
  plan.depth = 2;
  plan.copiesBelow = true;
  plan.start = {variant_.letterStartWidths * w, 0, 1.0, 1.0, 0, a, 0.0};
  plan.rows = {{f + 1, -80, kRun, {q, 0, 1.0, 1.0, 0, a, 1.0}},
               {b - 1, 0, kBend, {-q, 0, 1.0, 1.0, 0, -a, 1.0}},
               {b - 1, 0, kBend, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  CopyTrack copy;
  copy.name = "sprintltr";
  copy.depth = 1;
  copy.layer = "Sprint";
  copy.start = {p + variant_.copyStartWidths * w, 0, 1.0, 1.0, 0, a, 0.0};
  copy.rows = {{f + 1, -80, kRun, {p + q, 0, 1.0, 1.0, 0, a, 0.7}},
               {b - 1, 0, kBend, {p / 2 - q, 0, 1.0, 1.0, 0, -a, 0.5}},
               {b - 2, 0, kBend, {0, 0, 1.0, 1.0, 0, -a, 0.3}}};
  // Taken off in the frame after its last step. Bends of a frame or none write no frames
  // (not fewer than none): counted as written, the copy would go mid-run, or, at -1, stay.
  int64_t written = 0;
  for (const StepRow& row : copy.rows) written += std::max(row.frames, 0);
  copy.removeFrame = saturatedSprint(1 + written);
  // The FLA keyframes keep the options a fresh keyframe has.
  for (StepRow& row : plan.rows) row.tweenOptions = CPicFrame::kDefaultTweenOptions;
  for (StepRow& row : copy.rows) row.tweenOptions = CPicFrame::kDefaultTweenOptions;
  plan.copies.push_back(copy);
  return plan;
}

}  // namespace quillora
