#include "effects/shape_script/PsychedelicEffect.h"

#include <algorithm>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"

namespace quillora {

namespace {

constexpr uint32_t kCopyColors[PsychedelicEffect::kCopies] = {0x0000FF, 0x00FF00, 0xFF0000,
                                                              0x00FFFF, 0xFFFF00, 0xFF00FF};

}  // namespace

PsychedelicEffect::PsychedelicEffect(int32_t defaultSpeedMs) : defaultSpeedMs_(defaultSpeedMs) {
  usesLetterClip = true;
}

PsychedelicEffect::~PsychedelicEffect() = default;

bool PsychedelicEffect::onCommand(int controlId, uint32_t message) {
  return EffectCommon::onCommand(*this, controlId, message);
}

int32_t PsychedelicEffect::durationFrames() const {
  return EffectCommon::durationFramesFromSpeed(*this, speedMs);
}

int32_t PsychedelicEffect::durationMs() const {
  return EffectCommon::durationMsFromSpeed(speedMs);
}

void PsychedelicEffect::updatePanel() {
  EffectCommon::updatePanelSpeed(*this, speedRow.edit.get(), speedMs);
}

bool PsychedelicEffect::readPanel() {
  return EffectCommon::readPanelSpeed(*this, speedRow.edit.get(), speedMs);
}

void PsychedelicEffect::copyParameters(const TextEffect& other) {
  if (const auto* source = dynamic_cast<const PsychedelicEffect*>(&other)) {
    // Only within one class: the two cycle differently.
    if (typeid(*source) != typeid(*this)) return;
    speedMs = source->speedMs;
    std::copy(std::begin(source->colors), std::end(source->colors), std::begin(colors));
  }
}

void PsychedelicEffect::setDefaults() {
  speedMs = defaultSpeedMs_;
  std::copy(std::begin(kCopyColors), std::end(kCopyColors), std::begin(colors));
  applyUnit = kLetter;
  applyDelayMs = 500;
  outEffect = std::make_unique<NoneOutEffect>();
}

bool PsychedelicEffect::createPanel(Dialog* parent, int context, const Rect& rect) {
  return EffectCommon::createPanelSpeed(*this, parent, context, rect, speedRow);
}

bool PsychedelicEffect::destroyPanel() {
  return EffectCommon::destroyPanelSpeed(*this, speedRow);
}

bool PsychedelicEffect::readXml(const XmlNode&, const XmlNode& attributes) {
  return EffectCommon::readXmlSpeed(*this, attributes, speedMs);
}

bool PsychedelicEffect::writeXml(XmlWriter& out) {
  return EffectCommon::writeXmlSpeed(*this, out, speedMs);
}

std::string PsychedelicEffect::copyName(int k) {
  return "ltr" + std::to_string(k + 1);
}

std::unique_ptr<PlaceObject2Tag> PsychedelicEffect::swfCopy(int k, uint16_t depth) const {
  auto place = ScriptClipParts::place(depth, letterClipId, copyName(k));
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setTint(colors[k]);
  transform->setAlphaMultiplier(0, false);
  place->setColorTransform(std::move(transform));
  return place;
}

void PsychedelicEffect::flaCopy(CPicFrame& keyframe, int k) const {
  CPicSprite& copy = ScriptClipParts::instance(keyframe, letterClipId, copyName(k));
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setTint(colors[k]);
  transform->alphaMultiplier = 0;
  copy.setColorTransform(std::move(transform));
}

}  // namespace quillora
