#include "effects/bounce_motion_stretch/ElasticEffect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

namespace {

constexpr uint32_t kMoveScaleAlpha = Tween::kMove | Tween::kScale | Tween::kAlpha;
constexpr uint32_t kMoveScale = Tween::kMove | Tween::kScale;

int32_t twips(int64_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(pixels * 20, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

ElasticEffect::ElasticEffect()
    : StepTableEffect({.name = "Elastic",
                       .flaStem = "Elastic",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // Twice the speed and twice its largest multiple of three.
                       .durationFrames = [](int64_t n) { return 2 * (n + 3 * (n / 3)); },
                       .durationMs = [](int64_t speed) { return 2 * (speed + 3 * (speed / 3)); },
                       .speedFiltered = false}) {}

ElasticEffect::~ElasticEffect() = default;

const EffectParameters* ElasticEffect::parameters() const {
  static constexpr EffectParameters kElasticParameters{
      .list = {{.xml = "speed",
                .field = ownField(&ElasticEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&ElasticEffect::swingDistance), .defaultValue = kDefaultSwingDistance}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, false)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kElasticParameters;
}

std::unique_ptr<TextEffect> ElasticEffect::clone() const {
  auto copy = std::make_unique<ElasticEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan ElasticEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t q = f / 3;
  const int32_t d = twips(swingDistance);
  // Half the swing, rounded toward minus infinity.
  const int32_t half = twips(swingDistance >> 1);
  StepPlan plan;
  plan.start = {0, 0, 15.0, 0.75, 0, 0, 0.0};
  plan.rows = {
      {q, 0, kMoveScaleAlpha, {0, 0, 2.0, 2.0, 0, 0, 1.0}},     // spring to twice the size
      {q, 0, kMoveScaleAlpha, {half, 0, 1.0, 1.0, 0, 0, 0.0}},  // slide right, fading out
      {q, 0, kMoveScaleAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}},     // back, fading in
      {f, 0, kMoveScale, {d, 0, 3.0, 3.0}},                     // swing right, growing
      {f, -80, kMoveScale, {0, 0, 1.5, 1.5}},                   // swing back
      {q, 0, kMoveScaleAlpha, {half, 0, 1.5, 1.5, 0, 0, 0.0}},  // slide right, fading out
      // Back again: the clip shows the letter whole at once, while the FLA keyframe fades
      // it in from where the last one left it.
      StepRow{q, 0, kMoveScaleAlpha, {0, 0, 1.5, 1.5, 0, 0, 1.0}}.fromSwfAlpha(1.0),
      {q, 0, Tween::kScale, {0, 0, 1.0, 1.0}},  // shrink to size
  };
  return plan;
}

}  // namespace quillora
