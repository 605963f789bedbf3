/*
 * Generates a step table from a single outward state that the subclass supplies as a function.
 * Each swing goes out, back to rest, out to the mirrored side and back again, repeated by the
 * count. The Travel value picks one of three constant parameter sets, which decides the travels
 * that are saved and shown. Frame and millisecond lengths come from the sway helpers, not from the
 * base class's traits.
 */
#include "effects/bounce_motion_stretch/SwingTableEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

constexpr int32_t kSwingSpeedMs = 500;
constexpr int32_t kSwingCount = 2;
constexpr int32_t kSwingX = 100;
constexpr int32_t kSwingY = 50;
// Tweens that move, scale and turn, with the spinning tween options on the FLA side.
constexpr uint32_t kSwingFlags = Tween::kMove | Tween::kScale | Tween::kRotate;
constexpr uint8_t kSwingTweenOptions = 6;

// The speed and the count, then the travels: x and y with their attributes and edits as the
// class has them, copied (and set to 0) all the same.
constexpr EffectParameter kSwingSpeed{.xml = "speed",
                                      .field = ownField(&SwingTableEffect::speedMs),
                                      .defaultValue = kSwingSpeedMs,
                                      .low = 0,
                                      .seconds = true};
// The count edit takes as many digits as are typed.
constexpr EffectParameter kSwingCountParameter{.xml = "sway_count",
                                               .field = ownField(&SwingTableEffect::swayCount),
                                               .defaultValue = kSwingCount,
                                               .low = 0,
                                               .high = SwingTableEffect::kMaxSwayCount};
// A negative travel mirrors the swing; the builds take it as far as its twips fit.
constexpr EffectParameter swingTravel(const char* xml, int32_t SwingTableEffect::*member,
                                      int32_t defaultValue) {
  return {.xml = xml,
          .field = ownField(member),
          .defaultValue = static_cast<double>(defaultValue),
          .low = -SwingTableEffect::kMaxDistance,
          .high = SwingTableEffect::kMaxDistance};
}
constexpr PanelRow kSwingCountRow{
    .cells = {cells::label(6003, 40, "Count:"), cells::edit(6004, 40, 1, EditField::kDigits)}};
constexpr ParameterDefaults kSwingDefaults{
    .applyUnit = TextEffect::kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make};

// No travel has an XML key or an edit here, but both stay listed so that they are reset to 0 and
// copied like the other fields.
constexpr EffectParameters kSwayParameters{
    .list = {kSwingSpeed, kSwingCountParameter, swingTravel(nullptr, &SwingTableEffect::xDistance, 0),
             swingTravel(nullptr, &SwingTableEffect::yDistance, 0)},
    .panel = {.outGap = 8, .rows = {cells::speedRow(0, true), kSwingCountRow}},
    .defaults = kSwingDefaults,
    .copy = CopyFrom::kSameClass,
};
// The last numbers before the edit filters match positions in the list: the Y edit uses 3, so the
// keyless x entry must stay in front of it.
constexpr EffectParameters kSwayYParameters{
    .list = {kSwingSpeed, kSwingCountParameter, swingTravel(nullptr, &SwingTableEffect::xDistance, 0),
             swingTravel("y_distance", &SwingTableEffect::yDistance, kSwingY)},
    .panel = {.outGap = 8,
              .rows = {cells::speedRow(0, true),
                       kSwingCountRow,
                       {.cells = {cells::label(6007, 50, "Y Travel:"),
                                  cells::edit(6008, 40, 3, EditField::kDigits)}}}},
    .defaults = kSwingDefaults,
    .copy = CopyFrom::kSameClass,
};
constexpr EffectParameters kSwayXYParameters{
    .list = {kSwingSpeed, kSwingCountParameter,
             swingTravel("x_distance", &SwingTableEffect::xDistance, kSwingX),
             swingTravel("y_distance", &SwingTableEffect::yDistance, kSwingY)},
    .panel = {.outGap = 8,
              .rows = {cells::speedRow(0, true),
                       kSwingCountRow,
                       {.cells = {cells::label(6005, 50, "X Travel:"),
                                  cells::edit(6006, 40, 2, EditField::kDigits),
                                  cells::label(6007, 50, "Y Travel:"),
                                  cells::edit(6008, 40, 3, EditField::kDigits)}}}},
    .defaults = kSwingDefaults,
    .copy = CopyFrom::kSameClass,
};

// Twenty twips make a pixel: 50 pixels become 1000. The product is formed in 64 bits, and the
// narrowing relies on the travel staying within kMaxDistance.
int32_t travelTwips(int32_t pixels) {
  return static_cast<int32_t>(int64_t{pixels} * 20);
}

}  // namespace

// The length functions handed to the base don't set the lengths, because both duration methods are
// overridden below.
SwingTableEffect::SwingTableEffect(const char* name, const char* flaStem, Travel travel, OutState out)
    : StepTableEffect({name, flaStem, kSwingSpeedMs, nullptr, [](int64_t speed) { return speed; }}),
      travel_(travel),
      out_(out) {
  // The base reset ran before the class's own fields had their defaults.
  resetToDefaults();
}

SwingTableEffect::~SwingTableEffect() = default;

// The choice rests on travel_, so it must be set before the constructor's reset asks for the
// parameters.
const EffectParameters* SwingTableEffect::parameters() const {
  switch (travel_) {
    case Travel::kXY:
      return &kSwayXYParameters;
    case Travel::kY:
      return &kSwayYParameters;
    case Travel::kNone:
      break;
  }
  return &kSwayParameters;
}

StepPlan SwingTableEffect::plan(const StepMeasures& m) const {
  const StepState out = out_(m, travelTwips(xDistance), travelTwips(yDistance));
  // Offsets and angles change sign, while scale and opacity stay: an outward state of (400, -400)
  // leaning 20 mirrors to (-400, 400) leaning -20.
  const StepState mirrored{-out.x, -out.y, out.scaleX, out.scaleY, -out.angle0, -out.angle1, out.alpha};
  const StepState rest;
  StepPlan plan;
  plan.startScaleAlways = false;
  // A count of 2 gives 8 rows, and a count of 0 gives none, leaving only the start state.
  for (int32_t swing = 0; swing < swayCount; ++swing) {
    // Rest follows each outward state, so every swing ends where the next one begins.
    for (const StepState* end : {&out, &rest, &mirrored, &rest}) {
      StepRow row;
      row.frames = m.n;
      // The returns are recognised by address, not by value, so an outward step keeps its own
      // easing even if zero travel makes its offsets equal to rest.
      row.ease = end == &rest ? -100 : 100;
      row.flags = kSwingFlags;
      row.end = *end;
      row.tweenOptions = kSwingTweenOptions;
      plan.rows.push_back(row);
    }
  }
  return plan;
}

int32_t SwingTableEffect::durationFrames() const {
  // These helpers work from speed and count alone, so a change to the four rows per swing must be
  // matched against them.
  return EffectCommon::durationFramesSway(*this, speedMs, swayCount);
}

int32_t SwingTableEffect::durationMs() const {
  return EffectCommon::durationMsSway(speedMs, swayCount);
}

}  // namespace quillora
