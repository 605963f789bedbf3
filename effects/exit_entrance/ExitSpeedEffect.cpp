#include "effects/exit_entrance/ExitSpeedEffect.h"

#include <typeinfo>

#include "foundation/ui/EditField.h"
#include "foundation/xml/XmlNode.h"

namespace quillora {

ExitSpeedEffect::ExitSpeedEffect(const Traits& traits) : traits_(traits) {
  // The speed-only exits keep the entrance's ids for their generic controls.
  if (traits.family != Family::kSpeedOnly) controlIdBase = 100;
  setName(traits.name, true);
  resetToDefaults();
}

ExitSpeedEffect::~ExitSpeedEffect() = default;

int32_t ExitSpeedEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t ExitSpeedEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void ExitSpeedEffect::updatePanel() {
  if (traits_.family == Family::kSpeedStretch) {
    EffectCommon::updatePanelSpeedStretch(*this, speedRow.edit.get(), speedMs, stretchRow.edit.get(),
                                          outStretch);
  } else {
    EffectCommon::updatePanelExitSpeed(*this, speedRow.edit.get(), speedMs);
  }
}

bool ExitSpeedEffect::readPanel() {
  if (traits_.family == Family::kSpeedStretch) {
    return EffectCommon::readPanelSpeedStretch(*this, speedRow.edit.get(), speedMs, stretchRow.edit.get(),
                                               outStretch);
  }
  return EffectCommon::readPanelExitSpeed(*this, speedRow.edit.get(), speedMs);
}

void ExitSpeedEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  if (traits_.family == Family::kSpeedStretch) {
    EffectCommon::copyParametersSpeedDouble(*this, other, &ExitSpeedEffect::speedMs,
                                            &ExitSpeedEffect::outStretch);
  } else {
    EffectCommon::copyParametersSpeed(*this, other, &ExitSpeedEffect::speedMs);
  }
}

void ExitSpeedEffect::setDefaults() {
  if (traits_.family == Family::kSpeedStretch) {
    EffectCommon::setDefaultsSpeedStretch(*this, speedMs, outStretch);
  } else {
    EffectCommon::setDefaultsExitSpeed(*this, speedMs);
  }
  applyDelayMs = traits_.applyDelayMs;
  speedMs = traits_.speedMs;
}

bool ExitSpeedEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  switch (traits_.family) {
    case Family::kSpeedStretch:
      return EffectCommon::createPanelSpeedStretch(*this, parent, context, rect, speedRow, stretchRow);
    case Family::kSpeedOnly:
      return EffectCommon::createPanelSpeedOnlyE(*this, parent, context, rect, speedRow);
    case Family::kExitSpeed:
      break;
  }
  return EffectCommon::createPanelExitSpeed(*this, parent, context, rect, speedRow);
}

bool ExitSpeedEffect::destroyPanel() {
  if (traits_.family == Family::kSpeedStretch) {
    return EffectCommon::destroyPanelSpeedStretch(*this, speedRow, stretchRow);
  }
  return EffectCommon::destroyPanelExitSpeed(*this, speedRow);
}

bool ExitSpeedEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  if (traits_.family == Family::kSpeedStretch) EffectCommon::readXmlStretch(attributes, outStretch);
  return true;
}

bool ExitSpeedEffect::writeXml(XmlWriter& out) {
  if (traits_.family == Family::kSpeedStretch) {
    return EffectCommon::writeXmlSpeedStretch(*this, out, speedMs, outStretch);
  }
  return EffectCommon::writeXmlSpeed(*this, out, speedMs);
}

}  // namespace quillora
