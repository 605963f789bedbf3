/*
 * Builds a clip in which the letter tweens from an offset, scaled and transparent start state to
 * rest, once as SWF and once as FLA keyframes. Both versions spell out the same start state from
 * the inherited fields, so a change to one has to be made in the other too.
 */
#include "effects/exit_entrance/FlowInEffect.h"

#include "engine/EffectCommon.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"

namespace quillora {

FlowInEffect::FlowInEffect() : FlowEffect({"Flow In", false, 500, 1000}) {
  usesLetterClip = true;
}

std::unique_ptr<TextEffect> FlowInEffect::clone() const {
  auto copy = std::make_unique<FlowInEffect>();
  copy->copySettings(this);
  return copy;
}

bool FlowInEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  Tween flow;
  flow.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  flow.startX = flowXTwips();
  flow.startY = flowYTwips();
  flow.startScaleX = flowScaleX;
  flow.startScaleY = flowScaleY;
  // Index 3 is the alpha multiplier. The end fields keep their defaults, the letter at rest in its
  // own place.
  flow.startMultipliers[3] = 0.0;
  clip.placeStart(flow);
  clip.step(flow, durationFrames(), 0);
  clip.finish(movie);
  return true;
}

bool FlowInEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "FlowIn", "Letter");
  CPicSprite& start = clip.tweenKeyframe(durationFrames(), 0, 2);
  start.setName("ltr");
  // A keyframe holds the state its tween starts from; the stop keyframe, left unchanged, is where
  // the tween ends.
  start.setMatrix(makeFlaMatrix(flowXTwips(), flowYTwips(), flowScaleX, flowScaleY, 0, 0), true);
  auto transparent = std::make_unique<FlaColorTransform>();
  transparent->setAlpha(0.0);
  start.setColorTransform(std::move(transparent));
  clip.stopKeyframe();
  return true;
}

}  // namespace quillora
