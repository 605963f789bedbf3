#include "effects/exit_entrance/RemoveEffect.h"

#include "engine/EffectCommon.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "swf/DefineSpriteTag.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

RemoveEffect::RemoveEffect() {
  setName("Remove", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> RemoveEffect::clone() const {
  auto copy = std::make_unique<RemoveEffect>();
  copy->copySettings(this);
  return copy;
}

void RemoveEffect::animateSwfLetterOut(int, LetterLayout* letter, LetterPlacement* placement, uint16_t&,
                                       uint16_t&) {
  if (letter == nullptr || placement == nullptr || itemSprite == nullptr) return;
  // Whatever stands at the depth, glyph or letter clip, goes.
  itemSprite->addTagToFrame(std::make_unique<RemoveObject2Tag>(letter->depth), letter->startFrame);
}

void RemoveEffect::animateFlaLetterOut(int, LetterLayout* letter, LetterPlacement* placement) {
  if (letter == nullptr || placement == nullptr || letter->flaLayer == nullptr) return;
  // The letter's last keyframe lasts until the exit start; the empty keyframe after it
  // takes the letter away.
  const int32_t hold = letter->startFrame > 0 ? letter->startFrame - 1 : 0;
  CPicLayer& layer = *letter->flaLayer;
  if (CPicFrame* last = layer.lastFrame(); last != nullptr) {
    last->setDuration(int64_t{last->extraFrames()} + hold);
  } else if (CPicFrame* first = layer.addFrame(); first != nullptr) {
    first->setDuration(hold);
  }
  layer.addFrame();
}

const EffectParameters* RemoveEffect::parameters() const {
  // The generic rows only, none under a whole-text entrance; no exit of its own.
  static constexpr EffectParameters kRemoveParameters{
      .panel = {.generic = PanelFrame::Generic::kUnlessWholeText},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 500},
  };
  return &kRemoveParameters;
}

}  // namespace quillora
