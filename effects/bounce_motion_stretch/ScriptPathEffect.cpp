#include "effects/bounce_motion_stretch/ScriptPathEffect.h"

#include <algorithm>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

ScriptPathEffect::ScriptPathEffect(const Traits& traits) : traits_(traits) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

ScriptPathEffect::~ScriptPathEffect() = default;

bool ScriptPathEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t ScriptPathEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSecondSpeed(*this, speedMs);
}

int32_t ScriptPathEffect::durationMs() const {
  return EffectCommon::durationMsFromSecondSpeed(speedMs);
}

void ScriptPathEffect::updatePanel() {
  EffectCommon::updatePanelSecondSpeedInt(*this, speedRow.edit.get(), speedMs, distanceRow.edit.get(),
                                          distance);
}

bool ScriptPathEffect::readPanel() {
  EffectCommon::readPanelSecondSpeedInt(*this, speedRow.edit.get(), speedMs, distanceRow.edit.get(),
                                        distance);
  distance = std::clamp(distance, -kMaxDistance, kMaxDistance);
  return true;
}

void ScriptPathEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSecondSpeedInt(*this, other, &ScriptPathEffect::distance,
                                             &ScriptPathEffect::speedMs);
}

void ScriptPathEffect::setDefaults() {
  applyDelayMs = traits_.defaultDelayMs;
  applyUnit = kLetter;
  speedMs = traits_.defaultSpeedMs;
  distance = traits_.defaultDistance;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool ScriptPathEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSecondSpeedDistance(*this, parent, context, rect, speedRow, distanceRow);
}

bool ScriptPathEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, distanceRow);
}

bool ScriptPathEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  if (traits_.fadeSpeedKey) {
    EffectCommon::readXmlFadeSpeed(*this, attributes, speedMs);
  } else {
    EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  }
  EffectCommon::readXmlInt(attributes, "distance", distance, -kMaxDistance, kMaxDistance);
  return true;
}

bool ScriptPathEffect::writeXml(XmlWriter& out) {
  if (traits_.fadeSpeedKey)
    return EffectCommon::writeXmlSecondFadeSpeedDistance(*this, out, speedMs, distance);
  return EffectCommon::writeXmlSecondSpeedDistance(*this, out, speedMs, distance);
}

}  // namespace quillora
