#include "effects/exit_entrance/RippleEffect.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr uint32_t kLeg = Tween::kMove | Tween::kScale | Tween::kAlpha;

int32_t rippleOffset(int32_t pixels) {
  return std::clamp(pixels, -RippleEffect::kMaxOffset, RippleEffect::kMaxOffset);
}

}  // namespace

RippleEffect::RippleEffect()
    : StepTableEffect({.name = "Ripple",
                       .flaStem = "Ripple",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; },
                       .defaultDistance = kDefaultDistance,
                       .speedFiltered = false}) {}

RippleEffect::~RippleEffect() = default;

std::unique_ptr<TextEffect> RippleEffect::clone() const {
  auto copy = std::make_unique<RippleEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan RippleEffect::plan(const StepMeasures& m) const {
  const int32_t h = rippleOffset(distance) * 20;
  const int32_t v = rippleOffset(verticalDistance) * 20;
  const int32_t q = m.n / 4;
  StepPlan plan;
  plan.start = {-4 * h, 0, 1.0, 1.0, 0, 0, 1.0};
  plan.rows = {
      {q, 0, kLeg, {-3 * h, -v, 10.0, 1.0, 0, 0, 0.4}},  // up to the first peak, wide and faint
      {q, 0, kLeg, {-2 * h, 0, 1.0, 1.0, 0, 0, 1.0}},    // down to the middle
      {q, 0, kLeg, {-h, v, 10.0, 1.0, 0, 0, 0.4}},       // down to the second peak
      {q, 0, kLeg, {0, 0, 1.0, 1.0, 0, 0, 1.0}},         // up into place
  };
  return plan;
}

void RippleEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDistanceStart(*this, speedRow.edit.get(), speedMs, horizontalRow.edit.get(),
                                              distance, verticalRow.edit.get(), verticalDistance);
}

bool RippleEffect::readPanel() {
  EffectCommon::readPanelSpeedDistanceStart(*this, speedRow.edit.get(), speedMs, horizontalRow.edit.get(),
                                            distance, verticalRow.edit.get(), verticalDistance);
  // The edits take any text; the path must stay within the twips a matrix holds.
  distance = rippleOffset(distance);
  verticalDistance = rippleOffset(verticalDistance);
  return true;
}

void RippleEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeedTwoInts<RippleEffect>(
      *this, other, &RippleEffect::speedMs, &RippleEffect::distance, &RippleEffect::verticalDistance);
}

void RippleEffect::setDefaults() {
  StepTableEffect::setDefaults();
  verticalDistance = kDefaultDistance;
}

bool RippleEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedTwoValues(*this, parent, context, rect, speedRow, false, horizontalRow,
                                                 "H Distance:", 60, 0, verticalRow, "V Distance:", 60, 0);
}

bool RippleEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeedDistanceStart(*this, speedRow, horizontalRow, verticalRow);
}

bool RippleEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "hdist", distance, -kMaxOffset, kMaxOffset);
  EffectCommon::readXmlInt(attributes, "vdist", verticalDistance, -kMaxOffset, kMaxOffset);
  return true;
}

bool RippleEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  EffectCommon::writeXmlInt(out, "hdist", distance);
  EffectCommon::writeXmlInt(out, "vdist", verticalDistance);
  return true;
}

}  // namespace quillora
