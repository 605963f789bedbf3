#include "effects/exit_entrance/DoubleDipEffect.h"

#include "effects/exit_entrance/NoneOutEffect.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

constexpr uint32_t kSwellAndFade = Tween::kScale | Tween::kAlpha;
constexpr uint32_t kDoubleDipTurn = Tween::kScale | Tween::kRotate;
constexpr uint8_t kTurnOptions = 6;
// The tweens between the FLA keyframes that turn go clockwise.
constexpr uint8_t kClockwise = 1;

// The scale the builders work with: four times the largest scale still fits a 16.16
// matrix value.
double dipScale(double value, double old) {
  return EffectCommon::decimalWithin(value, old, 0.0, StepTableEffect::kMaxScale);
}

}  // namespace

DoubleDipEffect::DoubleDipEffect()
    : StepTableEffect({.name = "Double Dip",
                       .flaStem = "DoubleDip",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return 5 * n; },
                       .durationMs = [](int64_t speed) { return 5 * speed; }}) {}

DoubleDipEffect::~DoubleDipEffect() = default;

std::unique_ptr<TextEffect> DoubleDipEffect::clone() const {
  auto copy = std::make_unique<DoubleDipEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan DoubleDipEffect::plan(const StepMeasures& m) const {
  const int32_t c = m.n;
  const double f = dipScale(scale_factor, kDefaultScale);
  const StepState start{0, 0, 1.0, 1.0, 0, 0, 0.5};
  const StepState swollen{0, 0, f, f, 0, 0, 1.0};
  const StepState dipped{0, 0, 0.5, 0.5, 180, 180, 1.0};
  const StepState upsideDown{0, 0, f, f, 180, 180, 1.0};
  const StepState turnedBack{0, 0, 0.5, 0.5, 0, 0, 1.0};
  const StepState atRest{};
  StepPlan plan;
  plan.start = start;
  // -180 shows as 180 does: the second half turn goes on the same way round.
  StepRow secondDip{c, 0, kDoubleDipTurn, turnedBack};
  secondDip.from(-180, -180);
  plan.rows = {
      {c, 0, kSwellAndFade, swollen},      // swell, fading in
      {c, 0, kDoubleDipTurn, dipped},      // dip, half a turn
      {c, 0, kDoubleDipTurn, upsideDown},  // swell upside down
      secondDip,                           // dip, the other half turn
      {c, 0, kDoubleDipTurn, atRest},      // settle
  };
  plan.flaAlphaEffect = true;
  plan.flaKeys = {
      FlaKey{c, start, true, 2},      FlaKey{c, swollen, true, kTurnOptions, 0, kClockwise},
      FlaKey{c, dipped, true, 2},     FlaKey{c, upsideDown, true, kTurnOptions, 0, kClockwise},
      FlaKey{c, turnedBack, true, 2}, FlaKey{1, atRest, false},
  };
  return plan;
}

const EffectParameters* DoubleDipEffect::parameters() const {
  static constexpr EffectParameters kDoubleDipParameters{
      .list = {{.xml = "speed",
                .field = ownField(&DoubleDipEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               // Four times the largest scale still fits a 16.16 matrix value.
               {.xml = "scale_factor",
                .field = ownField(&DoubleDipEffect::scale_factor),
                .defaultValue = kDefaultScale,
                .low = 0,
                .high = kMaxScale,
                .sixDigits = true}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(kScaleLabelId, 40, "Scale:"),
                                    cells::edit(kScaleLabelId + 1, 40, 1, EditField::kDigits)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kDoubleDipParameters;
}

}  // namespace quillora
