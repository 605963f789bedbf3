#include "effects/turn_glow/TwistEffect.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

namespace {

// (speed + speed / 4) x 2: both turns and the shrink and regrowth, in milliseconds.
int64_t twistMs(int64_t speed) {
  return (speed + speed / 4) * 2;
}

}  // namespace

TwistEffect::TwistEffect() : TwistEffect("Twist", "Twist", false) {}

TwistEffect::TwistEffect(const char* name, const char* flaStem, bool turnsXAxis)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = nullptr,
                       .durationMs = twistMs,
                       .defaultDelayMs = 500,
                       .speedFiltered = false}),
      turnsXAxis_(turnsXAxis) {}

TwistEffect::~TwistEffect() = default;

std::unique_ptr<TextEffect> TwistEffect::clone() const {
  auto copy = std::make_unique<TwistEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t TwistEffect::durationFrames() const {
  // The quarter speed is turned into frames on its own, so this may differ from the clip's
  // frames by one.
  const int64_t frames = 2 * int64_t{msToFrames(speedMs / 4)} + msToFrames(2 * int64_t{speedMs});
  return static_cast<int32_t>(std::min<int64_t>(frames, std::numeric_limits<int32_t>::max()));
}

StepPlan TwistEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t q = f / 4;
  const double s = scale_factor;
  const double turn = clockwise ? 180 : -180;
  const double end = clockwise ? 359 : -359;
  // The turning axis: a0 for the x axis, a1 for the y axis.
  const auto turned = [this](double angle) {
    return turnsXAxis_ ? std::pair{angle, 0.0} : std::pair{0.0, angle};
  };
  const auto [turn0, turn1] = turned(turn);
  const auto [end0, end1] = turned(end);
  const auto [key0, key1] = turned(180);
  constexpr uint32_t kSwell = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  constexpr uint32_t kShrink = Tween::kScale | Tween::kAlpha;
  StepPlan plan;
  StepRow shrink{q, 0, kShrink, {0, 0, 0.2, 0.2, 0, 0, 0.0}};
  // Upright again: the turn ended one degree short of whole.
  shrink.from(0, 0);
  plan.rows = {
      {f, 80, kSwell, {0, 0, s, s, turn0, turn1, 0.2}},     // swell and turn over, fading
      {f, -80, kSwell, {0, 0, 1.0, 1.0, end0, end1, 1.0}},  // shrink back, turning on
      shrink,                                               // shrink to a fifth, gone
      {q, 0, kShrink, {}},                                  // grow back
  };
  const uint8_t direction = clockwise ? 1 : 2;
  plan.flaKeys = {
      FlaKey{f, {}, true, 6, 80, direction},
      FlaKey{f, {0, 0, s, s, key0, key1, 0.2}, true, 6, -80, direction},
      FlaKey{q, {}, true, 2},
      FlaKey{q, {0, 0, 0.2, 0.2, 0, 0, 0.0}, true, 2},
      FlaKey{1, {}, false},
  };
  return plan;
}

const EffectParameters* TwistEffect::parameters() const {
  static constexpr EffectParameters kTwistParameters{
      .list = {{.xml = "speed",
                .field = ownField(&TwistEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // The builders work within the float range.
               {.xml = "scale_factor",
                .field = ownField(&TwistEffect::scale_factor),
                .defaultValue = kDefaultScale,
                .low = -std::numeric_limits<float>::max(),
                .high = std::numeric_limits<float>::max()},
               {.xml = "clockwise", .field = ownField(&TwistEffect::clockwise), .defaultValue = 1}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, false),
                         {.cells = {cells::label(6003, 40, "Scale:"), cells::edit(6004, 50, 1),
                                    cells::checkBox(6005, 80, "Clockwise", 2)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kTwistParameters;
}

}  // namespace quillora
