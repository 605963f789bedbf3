/*
 * Turns a distance, a sideways offset and a fixed direction into a one-step tween from a
 * stretched, invisible letter to the letter at rest. The constructor fixes the direction, while
 * the parameter table ties the editable values to fields of the object. The plan reads those
 * fields each time it is called, so a changed value shows in the next plan.
 */
#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "foundation/ui/EditField.h"

namespace quillora {

FunnelSetEffect::FunnelSetEffect(const char* name, const char* flaStem, Travel travel)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDistance = kDefaultDistance,
                       .defaultDelayMs = 500}),
      travel_(travel) {}

FunnelSetEffect::~FunnelSetEffect() = default;

// The table is static and shared by all instances, so callers get a pointer they must not free;
// the values themselves stay in each object's fields.
const EffectParameters* FunnelSetEffect::parameters() const {
  // A negative distance, which only a file gives, reverses the travel.
  static constexpr EffectParameters kFunnelParameters{
      .list = {{.xml = "speed",
                .field = ownField(&FunnelSetEffect::speedMs),
                .defaultValue = kDefaultSpeedMs,
                .low = 0,
                .seconds = true},
               {.xml = "distance",
                .field = ownField(&FunnelSetEffect::distance),
                .defaultValue = kDefaultDistance,
                .low = -kMaxOffset,
                .high = kMaxOffset},
               {.xml = "start_at",
                .field = ownField(&FunnelSetEffect::startAt),
                .low = -kMaxOffset,
                .high = kMaxOffset}},
      .panel = {.outGap = 8,
                .rows = {cells::speedRow(0, true),
                         {.cells = {cells::label(kDistanceLabelId, 50, "Distance:"),
                                    cells::edit(kDistanceLabelId + 1, 40, 1, EditField::kDigits),
                                    cells::label(kStartLabelId, 40, "Start At:"),
                                    cells::edit(kStartLabelId + 1, 40, 2, EditField::kSignedInteger)}}}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500, .exitEffect = NoneOutEffect::make},
      .copy = CopyFrom::kSameClass,
  };
  return &kFunnelParameters;
}

StepPlan FunnelSetEffect::plan(const StepMeasures& m) const {
  // Pixels become twips, 20 to the pixel. Clamping comes first, which bounds the product even when
  // a field holds an extreme value: distance 100 gives d = 2000.
  const int32_t d = std::clamp(distance, -kMaxOffset, kMaxOffset) * 20;
  const int32_t a = std::clamp(startAt, -kMaxOffset, kMaxOffset) * 20;
  StepPlan plan;
  // The distance goes on the axis of travel with its sign opposite to the motion, and the start
  // offset and the tenfold scale go on the other axis. For kDown with distance 100 and start 30
  // the letter begins at (600, -2000), scaled 10 by 1.
  switch (travel_) {
    case Travel::kDown:
      plan.start = {a, -d, 10.0, 1.0, 0, 0, 0.0};
      break;
    case Travel::kUp:
      plan.start = {a, d, 10.0, 1.0, 0, 0, 0.0};
      break;
    case Travel::kLeft:
      plan.start = {d, a, 1.0, 10.0, 0, 0, 0.0};
      break;
    case Travel::kRight:
      plan.start = {-d, a, 1.0, 10.0, 0, 0, 0.0};
      break;
  }
  // One row spans all n frames and ends at offset 0, scale 1 and full opacity, whatever the
  // direction.
  plan.rows = {{m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
