// What the own exit animations share around their moves, SWF and FLA.
#include "engine/ExitLetters.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

void EffectCommon::replaceSwfLetterForExit(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                                           const LetterPlacement& placement, bool withPlacementMatrix) {
  // Without an item sprite there is no timeline to change, so the letter is left as it is.
  if (effect.itemSprite == nullptr) return;
  DefineSpriteTag& sprite = *effect.itemSprite;
  const int32_t frame = letter.startFrame;
  const std::string name = "ltr_" + std::to_string(letterIndex);
  // The removal has to come before the placement below: both use the same depth in the same frame,
  // and a new character needs that depth free.
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(letter.depth), frame);
  // The letter clip shows its own variable: the path names the instance, not a child.
  auto script = std::make_unique<DoActionTag>();
  // ActionSetVariable takes the value from the top of the stack and the name beneath it, so the
  // path is pushed first. For letter 3 the path starts with "ltr_3/:".
  auto push = std::make_unique<ActionPush>(name + "/:" + FontManager::kLetterVariable);
  push->addString(std::string(1, static_cast<char>(letter.character)));
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionSetVariable>());
  // A frame's actions run once its display list is complete, so the script finds the named
  // instance although its tag precedes the placement.
  sprite.addTagToFrame(std::move(script), frame);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = letter.depth;
  place->setCharacter(placement.id);
  if (withPlacementMatrix) {
    place->setMatrix(TextEffect::makeSwfMatrix(placement.x, placement.y, placement.scaleX, placement.scaleY,
                                               placement.angle0, placement.angle1));
  } else {
    // Only the translation is filled in; the placement's scales and angles are not applied on this
    // path.
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = placement.x;
    matrix->translateY = placement.y;
    place->setMatrix(std::move(matrix));
  }
  place->hasName = true;
  place->name = name;
  sprite.addTagToFrame(std::move(place), frame);
}

std::vector<std::string> EffectCommon::holdFlaLetterUntilExit(const LetterLayout& letter) {
  std::vector<std::string> carried;
  if (letter.flaLayer == nullptr) return carried;
  CPicLayer& layer = *letter.flaLayer;
  if (CPicFrame* last = layer.lastFrame(); last != nullptr) {
    // A duration is stored as the frames after the first. A one-frame keyframe has 0 extra frames,
    // so an exit at frame 10 gives a span of 10, stored as 9. The sum is taken in 64 bits so that
    // it cannot wrap.
    const int64_t span = int64_t{last->extraFrames()} + letter.startFrame;
    if (span > 0) {
      last->setDuration(span - 1);
    } else {
      // The keyframe leaves the layer so that the exit can begin in its place; its script lines
      // are all that is kept.
      carried = layer.takeLastFrame()->script().lines();
    }
  } else if (letter.startFrame > 0) {
    // On an empty layer an exit at frame 0 needs no holding keyframe, and its own first keyframe
    // opens the layer.
    layer.addFrame()->setDuration(letter.startFrame - 1);
  }
  return carried;
}

void EffectCommon::removeSwfLetterAfterExit(TextEffect& effect, const LetterLayout& letter, int32_t frame) {
  if (effect.itemSprite == nullptr) return;
  // The later frame wins: a frame of 3 with an exit start of 5 removes the letter in frame 5.
  effect.itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(letter.depth),
                                   std::max(frame, letter.startFrame));
}

// Constructing the object already changes the layer, because carried_ is filled by holding or
// taking off the last keyframe. Create it once per letter, before adding exit keyframes. The
// effect, letter and placement are kept as references and must outlive it.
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
  // The name and scripts are given out once. A tween that is skipped returns before reaching this
  // point, so they wait for the next keyframe that is made.
  if (!named_) {
    named_ = true;
    sprite->setName(name_);
    if (!carried_.empty() || effect_.usesLetterClip) keyframe.setScriptMode(1);
    // Carried lines go in ahead of the line that sets the letter's character, so the entrance's
    // script runs first.
    for (const std::string& line : carried_) keyframe.appendScriptLine(line);
    if (effect_.usesLetterClip) {
      TextEffect::addFlaSetVariable(keyframe, name_, FontManager::kLetterVariable, letter_.character);
    }
  }
  return sprite;
}

CPicSprite* EffectCommon::FlaExitKeyframes::tween(int32_t span, int32_t ease, uint8_t tweenOptions) {
  // Checked before a frame is added, so a refused tween leaves the layer and frame() unchanged.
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

// Does not go through instance(), so the name and carried scripts are not used up by an empty
// keyframe.
void EffectCommon::FlaExitKeyframes::empty() {
  if (letter_.flaLayer == nullptr) return;
  frame_ = letter_.flaLayer->addFrame();
}

}  // namespace quillora
