#include "effects/turn_glow/SkewEffect.h"

#include "foundation/ui/CheckBox.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

SkewEffect::SkewEffect()
    : StepTableEffect({.name = "Skew",
                       .flaStem = "Skew",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       .durationFrames = [](int64_t n) -> int64_t { return n; },
                       .durationMs = [](int64_t speed) -> int64_t { return speed; },
                       .defaultDelayMs = 500,
                       .speedFiltered = false}) {}

SkewEffect::~SkewEffect() = default;

std::unique_ptr<TextEffect> SkewEffect::clone() const {
  auto copy = std::make_unique<SkewEffect>();
  copy->copySettings(this);
  return copy;
}

StepPlan SkewEffect::plan(const StepMeasures& m) const {
  const double turned = clockwise ? -180 : 180;
  StepPlan plan;
  plan.start = {0, 0, 0.8, 80.0, 0, turned, 0.0};
  plan.rows = {{m.n - 1, 0, Tween::kScale | Tween::kRotate | Tween::kAlpha, {}}};
  // The last frame sets the letter straight with an identity matrix.
  if (m.n >= 1) plan.rows.push_back(StepRow::place({}));
  // The FLA tween turns the letter itself, in the direction the flag gives.
  plan.flaLayer = nullptr;
  FlaKey in{m.n, {0, 0, 0.8, 80.0, 0, -180, 0.0}, true, 6};
  in.rotateDirection = clockwise ? 1 : 2;
  plan.flaKeys = {in, FlaKey{1, {}}};
  return plan;
}

void SkewEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
  if (clockwiseCheck) clockwiseCheck->setChecked(clockwise, true);
}

bool SkewEffect::readPanel() {
  EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
  if (clockwiseCheck) clockwise = clockwiseCheck->isChecked();
  return true;
}

void SkewEffect::copyParameters(const TextEffect& other) {
  EffectCommon::copyParametersSpeedFlag<SkewEffect>(*this, other, &SkewEffect::speedMs,
                                                    &SkewEffect::clockwise);
}

void SkewEffect::setDefaults() {
  StepTableEffect::setDefaults();
  clockwise = false;
}

bool SkewEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedCheck(*this, parent, context, rect, speedRow, clockwiseCheck,
                                             "Clockwise");
}

bool SkewEffect::destroyPanel() {
  EffectCommon::destroyPanelSpeed(*this, speedRow);
  clockwiseCheck.reset();
  return true;
}

bool SkewEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlFadeSpeed(*this, attributes, speedMs);
  XmlNode cw;
  if (attributes.getItem("cw", cw)) clockwise = cw.getBool();
  return true;
}

bool SkewEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlFadeSpeed(*this, out, speedMs);
  out.writeRaw("\" cw=\"").writeRaw(clockwise ? "true" : "false");
  return true;
}

}  // namespace quillora
