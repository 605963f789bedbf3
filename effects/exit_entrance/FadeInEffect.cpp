#include "effects/exit_entrance/FadeInEffect.h"

#include <algorithm>

#include "fla/CPicSprite.h"

namespace quillora {

FadeInEffect::FadeInEffect() : SpeedClipEffect({"Fade In", 200, true, false}) {}

std::unique_ptr<TextEffect> FadeInEffect::clone() const {
  auto copy = std::make_unique<FadeInEffect>();
  copy->copySettings(this);
  return copy;
}

bool FadeInEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  clip.placeCopy(1, "ltr", 0, 0, 0.0);
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.startMultipliers[3] = 0.0;
  // A speed below half a frame still fades in, in one frame: the clip stops where it
  // ends, so without that frame the letter would stay invisible.
  clip.step(fade, std::max(durationFrames(), 1), 0);
  clip.finish(movie);
  return true;
}

bool FadeInEffect::prepareFla(TextItem&, FlaDocument& document) {
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "FadeIn");
  CPicSprite& start = clip.tweenKeyframe(durationFrames(), 0);
  start.setName("ltr");
  start.setAlpha(0.0);
  clip.stopKeyframe();
  return true;
}

}  // namespace quillora
