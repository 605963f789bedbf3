// The effect clip that letter-tween effects build once per item in an FLA build.
#include "engine/FlaEffectClip.h"

#include <memory>
#include <string>
#include <vector>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/FontManager.h"

namespace quillora {

namespace {

// The instance name of the letter clip inside the effect clip, as the SWF build names it.
constexpr const char* kFlaLetterInstance = "ltr";

}  // namespace

// The constructor and destructor are defined here because standIn_ can only be destroyed where
// CPicFrame is a complete type.
EffectCommon::FlaEffectClip::FlaEffectClip() = default;
EffectCommon::FlaEffectClip::~FlaEffectClip() = default;

bool EffectCommon::FlaEffectClip::begin(TextEffect& effect, FlaDocument& document, const std::string& stem,
                                        const char* layerName) {
  const ItemBuildSource* source = effect.itemSource;
  // A stem of "Fall" and item index 2 give "Fall_FX2". The index 0 used without a source only
  // avoids a null read, since beginNamed refuses that case.
  return beginNamed(effect, document, stem + "_FX" + std::to_string(source != nullptr ? source->index : 0),
                    layerName);
}

bool EffectCommon::FlaEffectClip::beginNamed(TextEffect& effect, FlaDocument& document,
                                             const std::string& symbolName, const char* layerName) {
  effect_ = &effect;
  layer_ = nullptr;
  standIn_ = std::make_unique<CPicFrame>(document.format());
  // current() dereferences this pointer, so it may be called only after a first keyframe call.
  current_ = nullptr;
  effect.effectClipId = 0;
  effect.letterClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return false;
  const uint16_t letterSymbol = source->fonts->letterSymbolId(source->font);
  // Both 0 and kNoFont mean there is no letter symbol; testing them before addSymbol keeps the
  // document free of a clip that has nothing to show.
  if (letterSymbol == 0 || letterSymbol == FontManager::kNoFont) return false;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return false;
  CPicLayer* layer = symbol->timeline()->addLayer();
  if (layer == nullptr) return false;
  symbol->setName(symbolName);
  if (layerName != nullptr) layer->setName(layerName);
  effect.letterClipId = letterSymbol;
  effect.effectClipId = symbol->getId();
  layer_ = layer;
  return true;
}

bool EffectCommon::FlaEffectClip::addLayer(const char* name) {
  if (layer_ == nullptr || layer_->parent() == nullptr) return false;
  CPicLayer* layer = layer_->parent()->addLayer();
  if (layer == nullptr) return false;
  if (name != nullptr) layer->setName(name);
  layer_ = layer;
  current_ = nullptr;
  return true;
}

void EffectCommon::FlaEffectClip::tellTakeOver(const std::string& name) {
  if (current_ == nullptr) return;
  current_->setScriptMode(1);
  current_->appendScriptLine(name + "." + FontManager::kLetterVariable + " = " + kFlaLetterInstance + "." +
                             FontManager::kLetterVariable + ";");
}

CPicFrame& EffectCommon::FlaEffectClip::addFrame(int32_t span, std::string& carriedName) {
  // What a keyframe without frames was given goes on to the one made now.
  carriedName.clear();
  std::vector<std::string> carriedScript;
  if (standIn_ && current_ == standIn_.get()) {
    for (const auto& instance : standIn_->sprites()) {
      if (!instance->name().empty()) carriedName = instance->name();
    }
    carriedScript = standIn_->script().lines();
  }

  CPicFrame* keyframe = nullptr;
  if (span < 1 || layer_ == nullptr) {
    const FlaFormat format = standIn_ ? standIn_->format() : FlaFormat::V7;
    standIn_ = std::make_unique<CPicFrame>(format);
    keyframe = standIn_.get();
  } else {
    keyframe = layer_->addFrame();
    keyframe->setDuration(span - 1);
  }
  current_ = keyframe;
  if (!carriedScript.empty()) {
    keyframe->setScriptMode(1);
    for (const std::string& line : carriedScript) keyframe->appendScriptLine(line);
  }
  return *keyframe;
}

CPicSprite& EffectCommon::FlaEffectClip::addKeyframe(int32_t span) {
  std::string carriedName;
  CPicSprite* instance = addFrame(span, carriedName).addSprite();
  instance->setSymbolId(effect_ != nullptr ? effect_->letterClipId : 0);
  if (!carriedName.empty()) instance->setName(carriedName);
  return *instance;
}

CPicFrame& EffectCommon::FlaEffectClip::emptyKeyframe(int32_t span) {
  // A copy that is gone has no instance to take a name over.
  std::string unused;
  return addFrame(span, unused);
}

CPicSprite& EffectCommon::FlaEffectClip::tweenKeyframe(int32_t span, int32_t ease, uint8_t tweenOptions) {
  CPicSprite& instance = addKeyframe(span);
  current_->setMotionTween(1);
  current_->setTweenOptions(tweenOptions);
  if (ease != 0) current_->setEase(ease);
  return instance;
}

CPicSprite& EffectCommon::FlaEffectClip::plainKeyframe(int32_t span) {
  return addKeyframe(span);
}

CPicSprite& EffectCommon::FlaEffectClip::stopKeyframe() {
  CPicSprite& instance = addKeyframe(1);
  current_->setScriptMode(1);
  // Added after any carried lines, so those run before the clip stops.
  current_->appendScriptLine("stop();");
  return instance;
}

void EffectCommon::FlaEffectClip::showTweenStart(CPicSprite& instance, const Tween& tween, bool alphaEffect) {
  // The comparisons are exact: a start scale of 1.001 already counts as moved and gets a matrix.
  const bool atRest = tween.startX == 0 && tween.startY == 0 && tween.startScaleX == 1.0 &&
                      tween.startScaleY == 1.0 && tween.startAngle0 == 0.0 && tween.startAngle1 == 0.0;
  if (!atRest) {
    if (tween.startY != 0) instance.setY(tween.startY);
    instance.setMatrix(TextEffect::makeFlaMatrix(tween.startX, tween.startY, tween.startScaleX,
                                                 tween.startScaleY, tween.startAngle0, tween.startAngle1),
                       true);
  }
  // Only the alpha multiplier is looked at. A start of 0.4 becomes an alpha effect or a colour
  // transform depending on alphaEffect, while 1.0 adds neither.
  const bool transparent = tween.startMultipliers[3] < 1.0;
  if (transparent && alphaEffect) {
    instance.setAlpha(tween.startMultipliers[3]);
  } else if (transparent) {
    auto transform = std::make_unique<FlaColorTransform>();
    transform->setAlpha(tween.startMultipliers[3]);
    instance.setColorTransform(std::move(transform));
  }
}

}  // namespace quillora
