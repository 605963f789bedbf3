#include "effects/shape_script/SpeedColorEffect.h"

#include <string_view>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

SpeedColorEffect::SpeedColorEffect(const Defaults& defaults) : defaults_(defaults) {
  usesLetterClip = true;
}

SpeedColorEffect::~SpeedColorEffect() = default;

bool SpeedColorEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t SpeedColorEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, fadeSpeedMs);
}

int32_t SpeedColorEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(fadeSpeedMs);
}

void SpeedColorEffect::updatePanel() {
  EffectCommon::updatePanelSpeedColor(*this, speedRow.edit.get(), fadeSpeedMs, colorRow.button.get(), color);
}

bool SpeedColorEffect::readPanel() {
  return EffectCommon::readPanelSpeedColor(*this, speedRow.edit.get(), fadeSpeedMs, colorRow.button.get(),
                                           color);
}

void SpeedColorEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  const auto& source = static_cast<const SpeedColorEffect&>(other);
  fadeSpeedMs = source.fadeSpeedMs;
  color = source.color;
}

void SpeedColorEffect::setDefaults() {
  applyDelayMs = defaults_.applyDelayMs;
  fadeSpeedMs = defaults_.speedMs;
  color = defaults_.color;
  applyUnit = kLetter;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool SpeedColorEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  if (defaults_.fxOutBelow20)
    return EffectCommon::createPanelSpeedColorB(*this, parent, context, rect, speedRow, colorRow);
  return EffectCommon::createPanelSpeedColor(*this, parent, context, rect, speedRow, colorRow,
                                             defaults_.filtered);
}

bool SpeedColorEffect::destroyPanel() {
  EffectCommon::destroyPanelSpeed(*this, speedRow);
  colorRow.destroy();
  return true;
}

bool SpeedColorEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  if (std::string_view(defaults_.speedKey) == "speed") {
    EffectCommon::readXmlSpeed(*this, attributes, fadeSpeedMs);
  } else {
    EffectCommon::readXmlFadeSpeed(*this, attributes, fadeSpeedMs);
  }
  ScriptClipParts::readXmlColor(attributes, defaults_.colorKey, color);
  return true;
}

bool SpeedColorEffect::writeXml(XmlWriter& out) {
  if (std::string_view(defaults_.speedKey) == "speed") {
    EffectCommon::writeXmlSpeed(*this, out, fadeSpeedMs);
  } else {
    EffectCommon::writeXmlFadeSpeed(*this, out, fadeSpeedMs);
  }
  out.writeRaw("\" ").writeRaw(defaults_.colorKey).writeRaw("=\"").writeUnsignedLong(color);
  return true;
}

int32_t SpeedColorEffect::fontPoints() const {
  return EffectCommon::fontSizePoints(*this);
}

int32_t SpeedColorEffect::itemNumber() const {
  return itemSource != nullptr ? itemSource->index : 0;
}

}  // namespace quillora
