/*
 * Builds a clip in which the letter tweens away from rest, then places that clip for a letter when
 * it exits. The prepare methods have to run first, because the animate methods do nothing while
 * effectClipId is 0. The clip ends empty and without a stop, unlike that of an entrance.
 */
#include "effects/exit_entrance/FlowOutEffect.h"

#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"

namespace quillora {

FlowOutEffect::FlowOutEffect() : FlowEffect({"Flow Out", true, 200, 2000}) {}

std::unique_ptr<TextEffect> FlowOutEffect::clone() const {
  auto copy = std::make_unique<FlowOutEffect>();
  copy->copySettings(this);
  return copy;
}

bool FlowOutEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  // When the clip can't begin, nothing more is written, yet the result is still true.
  if (!clip.begin(*this, movie, idCounter)) return true;
  clip.placeCopy(1, "ltr", 0, 0, 1.0);
  Tween flow;
  flow.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  flow.endX = flowXTwips();
  flow.endY = flowYTwips();
  flow.endScaleX = flowScaleX;
  flow.endScaleY = flowScaleY;
  flow.endMultipliers[3] = 0.0;
  // One frame fewer than the duration, which leaves the last one to the removal: 24 frames give a
  // tween of 23.
  clip.step(flow, durationFrames() - 1, 0);
  clip.removeCopy();
  // No stop: the letter is gone, and the item takes the clip off in its last frame.
  clip.release(movie);
  return true;
}

bool FlowOutEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  // The symbol keeps the name pattern the "Skew Off" clip has.
  clip.beginNamed(*this, document, "SkewOff_" + std::to_string(index), nullptr);
  clip.tweenKeyframe(durationFrames() - 1, 0, 2).setName("ltr");
  // The end state needs a keyframe of its own, since a tween runs towards the state of the next
  // keyframe; the empty one after it takes the letter away.
  CPicSprite& end = clip.plainKeyframe(1);
  end.setAlpha(0.0);
  end.setMatrix(makeFlaMatrix(flowXTwips(), flowYTwips(), flowScaleX, flowScaleY, 0, 0), true);
  clip.emptyKeyframe(1);
  return true;
}

void FlowOutEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (effectClipId == 0) return;
  placeSwfLetterClip(letterIndex, letter, placement);
}

void FlowOutEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (effectClipId == 0) return;
  placeFlaLetterClip(letterIndex, letter, placement);
}

}  // namespace quillora
