#include "effects/bounce_motion_stretch/RubberEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

RubberEffect::RubberEffect()
    : StepTableEffect({.name = "Rubber",
                       .flaStem = "Rubber",
                       .defaultSpeedMs = kDefaultSpeedMs,
                       // The delay and the wobbles count too: the plan's frames.
                       .durationFrames = nullptr,
                       .durationMs = [](int64_t speed) { return speed; },
                       .speedFiltered = false}) {}

RubberEffect::~RubberEffect() = default;

std::unique_ptr<TextEffect> RubberEffect::clone() const {
  auto copy = std::make_unique<RubberEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t RubberEffect::durationMs() const {
  const int64_t ms = int64_t{rubberDelayMs} + speedMs + 5 * kWobbleMs;
  return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max()));
}

void RubberEffect::updatePanel() {
  EffectCommon::updatePanelSpeedDelay(*this, speedRow.edit.get(), speedMs, delayRow.edit.get(),
                                      rubberDelayMs);
}

bool RubberEffect::readPanel() {
  EffectCommon::readPanelSpeedDelay(*this, speedRow.edit.get(), speedMs, delayRow.edit.get(), rubberDelayMs);
  rubberDelayMs = std::max(rubberDelayMs, 0);
  return true;
}

void RubberEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyFields<RubberEffect, int32_t, int32_t>(*this, other, &RubberEffect::speedMs,
                                                           &RubberEffect::rubberDelayMs);
}

void RubberEffect::setDefaults() {
  StepTableEffect::setDefaults();
  rubberDelayMs = kDefaultDelayMs;
}

bool RubberEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedSeconds(*this, parent, context, rect, speedRow, delayRow,
                                               "Turn Delay:", 60);
}

bool RubberEffect::destroyPanel() {
  EffectCommon::destroyPanelSpeed(*this, speedRow);
  delayRow.destroy();
  return true;
}

bool RubberEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  EffectCommon::readXmlInt(attributes, "rubber_delay", rubberDelayMs, 0, std::numeric_limits<int32_t>::max());
  return true;
}

bool RubberEffect::writeXml(XmlWriter& out) {
  EffectCommon::writeXmlSpeed(*this, out, speedMs);
  EffectCommon::writeXmlInt(out, "rubber_delay", rubberDelayMs);
  return true;
}

StepPlan RubberEffect::plan(const StepMeasures& m) const {
  const int32_t d = msToFrames(std::max(rubberDelayMs, 0));
  const int32_t g = msToFrames(kWobbleMs);
  StepPlan plan;
  plan.startScaleAlways = false;
  // The letter keeps its name through the hold into the first stretch.
  plan.flaNameFirstTween = true;
  StepRow stretch{m.n, 0, Tween::kScale, {0, 0, 0.5, 10.0, 0, 0, 1.0}};
  // The document stretches to eight times the height, the movie to ten.
  stretch.flaEnd = StepState{0, 0, 0.5, 8.0, 0, 0, 1.0};
  plan.rows = {StepRow::hold(d), stretch};
  for (const double height : {0.7, 1.7, 0.8, 1.2, 1.0})
    plan.rows.push_back({g, 0, Tween::kScale, {0, 0, 1.0, height, 0, 0, 1.0}});
  return plan;
}

}  // namespace quillora
