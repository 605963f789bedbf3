/*
 * Drops an enlarged letter onto its place, lets it rise once to about half the height and lands it
 * again. The size follows the height, from 2.5 at the top through 2 at the rebound to 1 on the
 * ground, so the letter seems to come towards the viewer.
 */
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

DoubleBounceEffect::DoubleBounceEffect()
    : StepTableEffect({"Double Bounce", "DoubleBounce", kDefaultSpeedMs, [](int64_t n) { return 2 * n; },
                       [](int64_t speed) { return 2 * speed; }}) {}

DoubleBounceEffect::~DoubleBounceEffect() = default;

const EffectParameters* DoubleBounceEffect::parameters() const {
  // Static, because the caller receives a pointer that must outlive the call. The bounce height is
  // listed without an attribute name or a panel row, so that it is still among the described
  // fields.
  static constexpr EffectParameters kDoubleBounceParameters{
      .list = {{.xml = "speed",
                .field = ownField(&DoubleBounceEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.field = ownField(&DoubleBounceEffect::bounceHeight), .defaultValue = kDefaultBounceHeight}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameDescription,
  };
  return &kDoubleBounceParameters;
}

std::unique_ptr<TextEffect> DoubleBounceEffect::clone() const {
  auto copy = std::make_unique<DoubleBounceEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DoubleBounceEffect::plan(const StepMeasures& m) const {
  const int32_t h2 = m.n >> 1;
  // Converts pixels to twips: a height of 100 starts the letter 2000 twips up. The rebound halves
  // the height in whole pixels first, so 75 gives 37 pixels, or 740 twips.
  const int32_t drop = bounceHeight * 20;
  StepPlan plan;
  plan.start = {0, -drop, 2.5, 2.5};
  // The FLA symbol spans h2, n, h2 where the clip plays n, h2, h2.
  plan.rows = {
      {m.n, -80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}, h2},
      {h2, 80, Tween::kMove | Tween::kScale, {0, -20 * (bounceHeight / 2), 2.0, 2.0}, m.n},
      {h2, 80, Tween::kMove | Tween::kScale, {0, 0, 1.0, 1.0}, h2},
  };
  return plan;
}

}  // namespace quillora
