/*
 * Draws each letter twice: a tinted copy that keeps its offset and, above it, the letter itself,
 * which slides from the copy to its place in one tween. The settings live in public fields that
 * parameters() ties to the saved file and the panel. plan() reads them at build time, converts the
 * pixel offsets to twips and returns the step table with the copy attached.
 */
#include "effects/bounce_motion_stretch/LiftShadowEffect.h"

#include <algorithm>
#include <limits>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicFrame.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

int64_t liftFrames(int64_t n) {
  return n;
}

int64_t liftMs(int64_t speedMs) {
  return speedMs;
}

constexpr int32_t kLiftMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kLiftMaxInt = std::numeric_limits<int32_t>::max();

// Multiplies in 64 bits and clamps, since an offset may be any 32-bit integer: 5 pixels give 100
// twips, while 200,000,000 would give 4,000,000,000 and is held at 2,147,483,647.
int32_t liftTwips(int32_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, kLiftMinInt, kLiftMaxInt));
}

}  // namespace

LiftShadowEffect::LiftShadowEffect()
    : StepTableEffect({.name = "Lift Shadow",
                       .flaStem = "LiftShadow",
                       .defaultSpeedMs = 1000,
                       .durationFrames = liftFrames,
                       .durationMs = liftMs}) {
  // The base reset ran before this class was complete.
  resetToDefaults();
}

// The last number in the edit and colour cells is the position of their entry in the list, counted
// from 0 for the speed, so reordering the list means renumbering the cells.
const EffectParameters* LiftShadowEffect::parameters() const {
  // The offset edits take signed integers as typed; a file's are any 32-bit integers.
  static constexpr EffectParameters kLiftShadowParameters{
      .list = {{.xml = "speed",
                .field = ownField(&LiftShadowEffect::speedMs),
                .defaultValue = 1000,
                .low = 0,
                .seconds = true},
               {.xml = "shadow_x",
                .field = ownField(&LiftShadowEffect::shadowX),
                .defaultValue = kDefaultShadowOffset},
               {.xml = "shadow_y",
                .field = ownField(&LiftShadowEffect::shadowY),
                .defaultValue = kDefaultShadowOffset},
               {.xml = "shadow_color",
                .field = ownField(&LiftShadowEffect::shadowColor),
                .defaultValue = kDefaultShadowColor}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 50, "X Offset:"),
                                    cells::edit(6004, 50, 1, EditField::kSignedInteger),
                                    cells::label(6005, 50, "Y Offset:"),
                                    cells::edit(6006, 50, 2, EditField::kSignedInteger)}},
                         {.cells = {cells::label(6007, 40, "Color:"), cells::colorButton(6008, 3)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kLiftShadowParameters;
}

LiftShadowEffect::~LiftShadowEffect() = default;

std::unique_ptr<TextEffect> LiftShadowEffect::clone() const {
  auto copy = std::make_unique<LiftShadowEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan LiftShadowEffect::plan(const StepMeasures& m) const {
  // "X Offset:" moves the shadow sideways and "Y Offset:" up and down, as their labels say.
  const int32_t ox = liftTwips(shadowX);
  const int32_t oy = liftTwips(shadowY);
  StepPlan plan;
  // The letter goes to depth 2 because the shadow takes depth 1; higher depths are drawn in front.
  plan.depth = 2;
  plan.copiesBelow = true;
  // The same offset as the shadow's start, at full alpha, so the letter begins exactly over its
  // shadow.
  plan.start = {ox, oy, 1.0, 1.0, 0, 0, 1.0};
  plan.rows = {{m.n, 0, Tween::kMove, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  plan.rows[0].tweenOptions = CPicFrame::kDefaultTweenOptions;
  CopyTrack shadow;
  // A name of its own: the one copy of the text reaches one instance only.
  shadow.name = "shadow";
  shadow.depth = 1;
  shadow.layer = "Shadow";
  shadow.start = {ox, oy, 1.0, 1.0, 0, 0, 1.0};
  shadow.tint = shadowColor;
  // The copy has a start state but gets no rows of its own, so it stays put while the letter
  // moves.
  plan.copies.push_back(shadow);
  return plan;
}

}  // namespace quillora
