#include "effects/bounce_motion_stretch/FunnelSetEffect.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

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

void FunnelSetEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDistanceStart(*this, speedRow.edit.get(), speedMs, distanceEditRow.edit.get(),
                                              distance, startRow.edit.get(), startAt);
}

bool FunnelSetEffect::readPanel() {
  EffectCommon::readPanelSpeedDistanceStart(*this, speedRow.edit.get(), speedMs, distanceEditRow.edit.get(),
                                            distance, startRow.edit.get(), startAt);
  // The edits take as many digits as are typed.
  distance = std::clamp(distance, -kMaxOffset, kMaxOffset);
  startAt = std::clamp(startAt, -kMaxOffset, kMaxOffset);
  return true;
}

void FunnelSetEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeedTwoInts<FunnelSetEffect>(
      *this, other, &FunnelSetEffect::speedMs, &FunnelSetEffect::distance, &FunnelSetEffect::startAt);
}

void FunnelSetEffect::setDefaults() {
  StepTableEffect::setDefaults();
  startAt = 0;
}

bool FunnelSetEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedTwoValues(*this, parent, context, rect, speedRow, true,
                                                 distanceEditRow, "Distance:", 50, EditField::kDigits,
                                                 startRow, "Start At:", 40, EditField::kSignedInteger);
}

bool FunnelSetEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeedDistanceStart(*this, speedRow, distanceEditRow, startRow);
}

bool FunnelSetEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  // A negative distance, which only a file gives, reverses the travel.
  EffectCommon::readXmlInt(attributes, "distance", distance, -kMaxOffset, kMaxOffset);
  EffectCommon::readXmlInt(attributes, "start_at", startAt, -kMaxOffset, kMaxOffset);
  return true;
}

bool FunnelSetEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  EffectCommon::writeXmlInt(out, "distance", distance);
  EffectCommon::writeXmlInt(out, "start_at", startAt);
  return true;
}

StepPlan FunnelSetEffect::plan(const StepMeasures& m) const {
  const int32_t d = std::clamp(distance, -kMaxOffset, kMaxOffset) * 20;
  const int32_t a = std::clamp(startAt, -kMaxOffset, kMaxOffset) * 20;
  StepPlan plan;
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
  plan.rows = {{m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}}};
  return plan;
}

}  // namespace quillora
