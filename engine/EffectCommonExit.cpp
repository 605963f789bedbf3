// What the own exit animations share around their moves, SWF and FLA.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

// Gives exit animations the parts around their moves. For SWF the letter is removed from the item
// sprite at its depth, never earlier than its own start frame. For FLA the exit keyframes are
// added to the letter's existing layer: tween and end both pass through instance, which places the
// letter and sets it up the first time, while empty adds a keyframe without it.
void EffectCommon::removeSwfLetterAfterExit(TextEffect& effect, const LetterLayout& letter, int32_t frame) {
  if (effect.itemSprite == nullptr) return;
  effect.itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(letter.depth),
                                   std::max(frame, letter.startFrame));
}

// The letter is held until its exit here, before any exit keyframe is added, and the script lines
// returned are kept for the first instance.
EffectCommon::FlaExitKeyframes::FlaExitKeyframes(TextEffect& effect, int letterIndex,
                                                 const LetterLayout& letter, const LetterPlacement& placement)
    : effect_(effect),
      letter_(letter),
      placement_(placement),
      name_("ltr_" + std::to_string(letterIndex)),
      carried_(holdFlaLetterUntilExit(letter)) {}

CPicSprite* EffectCommon::FlaExitKeyframes::instance(CPicFrame& keyframe) {
  frame_ = &keyframe;
  CPicSprite* sprite = keyframe.addSprite();
  sprite->setSymbolId(placement_.id);
  sprite->setX(placement_.x);
  sprite->setY(placement_.y);
  // Name, carried script and character variable are set on the first keyframe only.
  if (!named_) {
    named_ = true;
    sprite->setName(name_);
    if (!carried_.empty() || effect_.usesLetterClip) keyframe.setScriptMode(1);
    for (const std::string& line : carried_) keyframe.appendScriptLine(line);
    if (effect_.usesLetterClip) {
      TextEffect::addFlaSetVariable(keyframe, name_, FontManager::kLetterVariable, letter_.character);
    }
  }
  return sprite;
}

CPicSprite* EffectCommon::FlaExitKeyframes::tween(int32_t span, int32_t ease, uint8_t tweenOptions) {
  // No keyframe is added for an empty span, so the set-up waits for the next one.
  if (span < 1 || letter_.flaLayer == nullptr) return nullptr;
  CPicFrame* keyframe = letter_.flaLayer->addFrame();
  keyframe->setDuration(span - 1);
  keyframe->setMotionTween(1);
  if (tweenOptions != 0) keyframe->setTweenOptions(tweenOptions);
  if (ease != 0) keyframe->setEase(ease);
  return instance(*keyframe);
}

CPicSprite* EffectCommon::FlaExitKeyframes::end() {
  if (letter_.flaLayer == nullptr) return nullptr;
  return instance(*letter_.flaLayer->addFrame());
}

void EffectCommon::FlaExitKeyframes::empty() {
  if (letter_.flaLayer == nullptr) return;
  frame_ = letter_.flaLayer->addFrame();
}

}  // namespace quillora
