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

StepMeasures StepTableEffect::measures(int32_t stageHeight) const {
  StepMeasures m;
  m.n = msToFrames(speedMs);
  m.fontSize = EffectCommon::fontSizePoints(*this) * 20;
  m.stageHeight = stageHeight;
  return m;
}

bool StepTableEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  StepTable::buildSwf(plan(measures(movie.stageHeight())), clip, movie);
  return true;
}

bool StepTableEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, traits_.flaStem);
  StepTable::buildFla(plan(measures(document.getHeight(1))), clip);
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
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
}

bool StepTableEffect::readPanel() {
  return EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
}

void StepTableEffect::copyParameters(const TextEffect& other) {
  if (typeid(other) != typeid(*this)) return;
  EffectCommon::copyParametersSpeed(*this, other, &StepTableEffect::speedMs);
}

void StepTableEffect::setDefaults() {
  applyDelayMs = 200;
  speedMs = traits_.defaultSpeedMs;
  applyUnit = kLetter;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool StepTableEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeedFiltered(*this, parent, context, rect, speedRow);
}

bool StepTableEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeed(*this, speedRow);
}

bool StepTableEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  return EffectCommon::readXmlSpeed(*this, attributes, speedMs);
}

bool StepTableEffect::writeXml(XmlWriter& out) {
  return EffectCommon::writeXmlSpeed(*this, out, speedMs);
}

}  // namespace quillora
