#include "effects/exit_entrance/SpeedClipEffect.h"

#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"

namespace quillora {

SpeedClipEffect::SpeedClipEffect(const Traits& traits) : traits_(traits) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

SpeedClipEffect::~SpeedClipEffect() = default;

bool SpeedClipEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t SpeedClipEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t SpeedClipEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void SpeedClipEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
}

bool SpeedClipEffect::readPanel() {
  return EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
}

void SpeedClipEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeed(*this, other, &SpeedClipEffect::speedMs);
}

void SpeedClipEffect::setDefaults() {
  applyUnit = kLetter;
  applyDelayMs = traits_.applyDelayMs;
  speedMs = kDefaultSpeedMs;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool SpeedClipEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return traits_.filteredSpeed
             ? EffectCommon::createPanelSpeedFiltered(*this, parent, context, rect, speedRow)
             : EffectCommon::createPanelSpeed(*this, parent, context, rect, speedRow);
}

bool SpeedClipEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeed(*this, speedRow);
}

bool SpeedClipEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  return traits_.fadeSpeedKey ? EffectCommon::readXmlFadeSpeed(*this, attributes, speedMs)
                              : EffectCommon::readXmlSpeed(*this, attributes, speedMs);
}

bool SpeedClipEffect::writeXml(XmlWriter& out) {
  return traits_.fadeSpeedKey ? EffectCommon::writeXmlFadeSpeed(*this, out, speedMs)
                              : EffectCommon::writeXmlSpeed(*this, out, speedMs);
}

}  // namespace quillora
