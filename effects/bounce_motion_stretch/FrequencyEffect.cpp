#include "effects/bounce_motion_stretch/FrequencyEffect.h"

#include <typeinfo>

#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

FrequencyEffect::FrequencyEffect()
    : StepTableEffect({.name = "Frequency",
                       .flaStem = "Frequency",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // One speed per height, and one more for the return to the letter's own.
                       .durationFrames = [](int64_t n) { return 34 * n; },
                       .durationMs = [](int64_t speed) { return 34 * speed; }}) {}

FrequencyEffect::~FrequencyEffect() = default;

std::unique_ptr<TextEffect> FrequencyEffect::clone() const {
  auto copy = std::make_unique<FrequencyEffect>();
  copy->copySettings(this);
  return copy;
}

void FrequencyEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDecimal(*this, speedRow.edit.get(), speedMs, scaleRow.edit.get(),
                                        frequencyScale);
}

bool FrequencyEffect::readPanel() {
  double value = frequencyScale;
  EffectCommon::readPanelSpeedScale(*this, speedRow.edit.get(), speedMs, scaleRow.edit.get(), value);
  frequencyScale = EffectCommon::decimalWithin(value, frequencyScale, -kMaxScale, kMaxScale);
  return true;
}

void FrequencyEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<FrequencyEffect, int32_t, double>(*this, other, &FrequencyEffect::speedMs,
                                                             &FrequencyEffect::frequencyScale);
}

void FrequencyEffect::setDefaults() {
  StepTableEffect::setDefaults();
  frequencyScale = kDefaultScale;
}

bool FrequencyEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedDecimal(*this, parent, context, rect, speedRow, scaleRow, "Scale:", 40,
                                               40);
}

bool FrequencyEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, scaleRow);
}

bool FrequencyEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlDouble(attributes, "frequency_scale", frequencyScale, -kMaxScale, kMaxScale);
  return true;
}

bool FrequencyEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  out.writeRaw("\" frequency_scale=\"").writeDouble(frequencyScale);
  return true;
}

StepPlan FrequencyEffect::plan(const StepMeasures& m) const {
  const int32_t f = m.n;
  const double s = frequencyScale;
  const StepState rest{};
  StepPlan plan;
  plan.start = rest;
  plan.startScaleAlways = false;
  // The FLA symbol starts at rest for one speed, then shows each height where the clip
  // reaches it, and tweens back to the letter's own height in one more speed.
  plan.flaKeys.push_back({f, rest, true});
  for (const double height : kHeights) {
    const StepState pulse{0, 0, 1.0, height * s};
    plan.rows.push_back({f, 0, Tween::kScale, pulse});
    plan.flaKeys.push_back({f, pulse, true});
  }
  plan.flaKeys.push_back({1, rest});
  // The clip puts the letter back to its own height at once, and stops a frame later.
  plan.rows.push_back(StepRow::place(rest));
  plan.minStopFrame = plan.swfFrames() + 1;
  return plan;
}

}  // namespace quillora
