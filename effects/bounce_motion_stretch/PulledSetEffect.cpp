#include "effects/bounce_motion_stretch/PulledSetEffect.h"

#include <algorithm>
#include <typeinfo>

#include "fla/CPicFrame.h"
#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

PulledSetEffect::PulledSetEffect(const char* name, const char* flaStem, int side)
    : StepTableEffect({.name = name,
                       .flaStem = flaStem,
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) { return n; },
                       .durationMs = [](int64_t speed) { return speed; }}),
      side_(side) {}

PulledSetEffect::~PulledSetEffect() = default;

void PulledSetEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDecimal(*this, speedRow.edit.get(), speedMs, pullRow.edit.get(), pullAmount);
}

bool PulledSetEffect::readPanel() {
  double value = pullAmount;
  EffectCommon::readPanelSpeedScale(*this, speedRow.edit.get(), speedMs, pullRow.edit.get(), value);
  pullAmount = EffectCommon::decimalWithin(value, pullAmount, -kMaxScale, kMaxScale);
  return true;
}

void PulledSetEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<PulledSetEffect, int32_t, double>(*this, other, &PulledSetEffect::speedMs,
                                                             &PulledSetEffect::pullAmount);
}

void PulledSetEffect::setDefaults() {
  pullAmount = kDefaultPull;
  StepTableEffect::setDefaults();
}

bool PulledSetEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedValue(*this, parent, context, rect, speedRow, true, pullRow,
                                             "Pull:", 35, 40, true);
}

bool PulledSetEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, pullRow);
}

bool PulledSetEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlDouble(attributes, "pull_amount", pullAmount, -kMaxScale, kMaxScale);
  return true;
}

bool PulledSetEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  out.writeRaw("\" pull_amount=\"").writeDouble(pullAmount);
  return true;
}

StepPlan PulledSetEffect::plan(const StepMeasures& m) const {
  const double pull = std::clamp(pullAmount, -kMaxScale, kMaxScale);
  const auto x = static_cast<int32_t>(pull * 0.5 * (side_ * m.fontSize));
  StepPlan plan;
  plan.start = {x, 0, pull, 1.0, 0, 0, 0.0};
  // Natural width at the start (a pull of 1) writes no scale.
  plan.startScaleAlways = false;
  StepRow row{m.n, 0, Tween::kMove | Tween::kScale | Tween::kAlpha, {0, 0, 1.0, 1.0, 0, 0, 1.0}};
  row.tweenOptions = CPicFrame::kSpinTweenOptions;
  plan.rows = {row};
  return plan;
}

}  // namespace quillora
