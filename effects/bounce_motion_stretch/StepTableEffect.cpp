#include "effects/bounce_motion_stretch/StepTableEffect.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/FlaDocument.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

namespace {

int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

StepTableEffect::StepTableEffect(const Traits& traits) : traits_(traits) {
  setName(traits.name, true);
  usesLetterClip = true;
  resetToDefaults();
}

StepTableEffect::~StepTableEffect() = default;

bool StepTableEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

StepMeasures StepTableEffect::measures(int32_t stageWidth, int32_t stageHeight) const {
  StepMeasures m;
  m.n = msToFrames(speedMs);
  m.fontSize = EffectCommon::fontSizePoints(*this) * 20;
  m.stageHeight = stageHeight;
  m.stageWidth = stageWidth;
  if (itemSource != nullptr) m.textColor = itemSource->font.color;
  return m;
}

bool StepTableEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  StepTable::buildSwf(plan(measures(movie.stageWidth(), movie.stageHeight())), clip, movie);
  return true;
}

bool StepTableEffect::prepareFla(TextItem&, FlaDocument& document) {
  const StepPlan steps = plan(measures(document.getWidth(1), document.getHeight(1)));
  EffectCommon::FlaEffectClip clip;
  if (steps.flaEmptyLayerFirst) {
    if (clip.begin(*this, document, traits_.flaStem, nullptr)) clip.addLayer(steps.firstFlaLayer());
  } else {
    clip.begin(*this, document, traits_.flaStem, steps.firstFlaLayer());
  }
  StepTable::buildFla(steps, clip);
  return true;
}

int32_t StepTableEffect::durationFrames() const {
  const int32_t n = msToFrames(speedMs);
  if (traits_.durationFrames != nullptr) return saturated(traits_.durationFrames(n));
  StepMeasures m;
  m.n = n;
  return plan(m).swfFrames();
}

int32_t StepTableEffect::durationMs() const {
  return saturated(traits_.durationMs(speedMs));
}

void StepTableEffect::updatePanel() {
  if (traits_.distanceKey == nullptr) {
    EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
    return;
  }
  EffectCommon::updatePanelSpeedInt(*this, speedRow.edit.get(), speedMs, distanceRow.edit.get(), distance);
}

bool StepTableEffect::readPanel() {
  if (traits_.distanceKey == nullptr)
    return EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
  EffectCommon::readPanelSpeedInt(*this, speedRow.edit.get(), speedMs, distanceRow.edit.get(), distance);
  // The edit takes as many digits as are typed.
  distance = std::clamp(distance, minDistance(), traits_.maxDistance);
  return true;
}

void StepTableEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeedInt(*this, other, &StepTableEffect::speedMs, &StepTableEffect::distance);
}

void StepTableEffect::setDefaults() {
  applyDelayMs = traits_.defaultDelayMs;
  speedMs = traits_.defaultSpeedMs;
  distance = traits_.defaultDistance;
  applyUnit = traits_.defaultApplyUnit;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool StepTableEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  if (traits_.distanceKey == nullptr) {
    return traits_.speedFiltered
               ? EffectCommon::createPanelSpeedFiltered(*this, parent, context, rect, speedRow)
               : EffectCommon::createPanelSpeed(*this, parent, context, rect, speedRow);
  }
  return EffectCommon::createPanelSpeedValue(*this, parent, context, rect, speedRow, traits_.speedFiltered,
                                             distanceRow, traits_.distanceLabel, traits_.distanceLabelWidth,
                                             traits_.distanceEditWidth, traits_.speedFiltered);
}

bool StepTableEffect::destroyPanel() {
  return EffectCommon::destroyPanelTwoParams(*this, speedRow, distanceRow);
}

bool StepTableEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  if (traits_.fadeSpeedKey) {
    EffectCommon::readXmlFadeSpeed(*this, attributes, speedMs);
  } else {
    EffectCommon::readXmlSpeed(*this, attributes, speedMs);
  }
  if (traits_.distanceKey != nullptr)
    EffectCommon::readXmlInt(attributes, traits_.distanceKey, distance, minDistance(), traits_.maxDistance);
  return true;
}

bool StepTableEffect::writeXml(XmlWriter& out) {
  if (traits_.fadeSpeedKey) {
    EffectCommon::writeXmlFadeSpeed(*this, out, speedMs);
  } else {
    EffectCommon::writeXmlSpeed(*this, out, speedMs);
  }
  if (traits_.distanceKey != nullptr) EffectCommon::writeXmlInt(out, traits_.distanceKey, distance);
  return true;
}

}  // namespace quillora
