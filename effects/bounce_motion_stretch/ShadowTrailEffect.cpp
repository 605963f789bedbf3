#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"

#include <algorithm>
#include <limits>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "foundation/ui/EditField.h"

namespace quillora {

namespace {

int64_t trailSpeedMs(int64_t speedMs) {
  return speedMs;
}

constexpr int32_t kShadowSpacingMs = 100;
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

int32_t saturatedTrail(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxInt));
}

int32_t pixelsToTwips(int32_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, kMinInt, kMaxInt));
}

}  // namespace

ShadowTrailEffect::ShadowTrailEffect() : ShadowTrailEffect("Shadow Trail", false) {}

ShadowTrailEffect::ShadowTrailEffect(const char* name, bool scaled)
    : StepTableEffect({.name = name,
                       // Both variants write the same symbol name.
                       .flaStem = "ShadowTrail",
                       .defaultSpeedMs = 1000,
                       .durationFrames = nullptr,
                       .durationMs = trailSpeedMs,
                       .defaultDelayMs = 500}),
      scaled_(scaled) {
  // The base reset ran before this class was complete.
  resetToDefaults();
}

const EffectParameters* ShadowTrailEffect::parameters() const {
  // The count edit takes digits only, but as many as are typed; the start edits take
  // signed integers as typed.
  static constexpr EffectParameters kShadowTrailParameters{
      .list = {{.xml = "speed",
                .field = ownField(&ShadowTrailEffect::speedMs),
                .defaultValue = 1000,
                .low = 0,
                .seconds = true},
               {.xml = "max_shadows",
                .field = ownField(&ShadowTrailEffect::maxShadows),
                .defaultValue = kDefaultMaxShadows,
                .low = 0,
                .high = kMaxShadows},
               {.xml = "shadow_x",
                .field = ownField(&ShadowTrailEffect::shadowX),
                .defaultValue = kDefaultShadowX},
               {.xml = "shadow_y", .field = ownField(&ShadowTrailEffect::shadowY), .defaultValue = 0}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(6003, 80, "Max Shadows:"),
                                    cells::edit(6004, 50, 1, EditField::kDigits)}},
                         {.cells = {cells::label(6005, 45, "Start X:"),
                                    cells::edit(6006, 40, 2, EditField::kSignedInteger),
                                    cells::label(6007, 45, "Start Y:"),
                                    cells::edit(6008, 40, 3, EditField::kSignedInteger)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kShadowTrailParameters;
}

ShadowTrailEffect::~ShadowTrailEffect() = default;

std::unique_ptr<TextEffect> ShadowTrailEffect::clone() const {
  auto copy = std::make_unique<ShadowTrailEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t ShadowTrailEffect::shadowCount(int32_t slideFrames) const {
  const int32_t shadows = std::clamp(maxShadows, 0, kMaxShadows);
  if (slideFrames < 1) return shadows;
  return static_cast<int32_t>(std::min<int64_t>(shadows, TextEffect::mostFrames() / slideFrames));
}

int32_t ShadowTrailEffect::durationFrames() const {
  const int32_t slide = msToFrames(speedMs);
  const int64_t shadows = shadowCount(slide);
  return saturatedTrail(int64_t{msToFrames(kShadowSpacingMs)} * shadows + slide + 1);
}

int32_t ShadowTrailEffect::durationMs() const {
  const int64_t shadows = shadowCount(msToFrames(speedMs));
  return saturatedTrail(shadows * kShadowSpacingMs + speedMs + 1);
}

StepPlan ShadowTrailEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const int32_t spacing = msToFrames(kShadowSpacingMs);
  const int32_t shadows = shadowCount(f);
  const int32_t sx = pixelsToTwips(shadowX);
  const int32_t sy = pixelsToTwips(shadowY);
  const double size = scaled_ ? 0.01 : 1.0;
  const uint32_t moves = scaled_ ? Tween::kMove | Tween::kScale : Tween::kMove;
  // The plain trail keeps the tween options a fresh keyframe has.
  const uint8_t options = scaled_ ? 2 : 4;
  StepPlan plan;
  plan.start = {sx, sy, size, size, 0, 0, 1.0};
  StepRow slide{f, 100, moves, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  slide.tweenOptions = options;
  plan.rows = {slide};
  // Without shadows the clip stops in an empty frame after the slide; the FLA clip stops
  // a frame before the SWF one.
  plan.minStopFrame = f + 1;
  plan.flaStopShift = -1;
  double alpha = 1.0;
  for (int32_t i = 1; i <= shadows; ++i) {
    alpha -= 0.8 / shadows;
    CopyTrack shadow;
    // Each shadow has a name of its own: the one copy of the text reaches one instance only.
    shadow.name = "shadow" + std::to_string(i);
    shadow.depth = static_cast<uint16_t>(i + 1);
    shadow.firstFrame = i * spacing;
    shadow.start = {sx, sy, size, size, 0, 0, alpha};
    StepRow follow = slide;
    follow.end.alpha = alpha;
    shadow.rows = {follow};
    shadow.removeFrame = i * spacing + f + 1;
    // The FLA shadow i starts (i - 1) spacings and one frame in.
    shadow.flaShift = 1 - spacing;
    plan.copies.push_back(shadow);
  }
  return plan;
}

}  // namespace quillora
