/*
 * Builds a clip that swells and fades the letter in its first half, undoes both in its second and
 * then stops. The SWF and FLA versions share the peak values but divide the frames differently.
 */
#include "effects/exit_entrance/PulseEffect.h"

#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaMatrix.h"

namespace quillora {

namespace {

constexpr double kLargest = 1.5;
constexpr double kFaintest = 0.5;

}  // namespace

PulseEffect::PulseEffect() : SpeedClipEffect({"Pulse", 500, false, true}) {}

std::unique_ptr<TextEffect> PulseEffect::clone() const {
  auto copy = std::make_unique<PulseEffect>();
  copy->copySettings(this);
  return copy;
}

bool PulseEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // Both halves take half the frames, rounded down: an odd count loses its last frame.
  const int32_t half = durationFrames() / 2;
  clip.placeCopy(1, "ltr", 0, 0, 1.0);
  Tween pulse;
  pulse.flags = Tween::kScale | Tween::kAlpha;
  pulse.endScaleX = kLargest;
  pulse.endScaleY = kLargest;
  pulse.endMultipliers[3] = kFaintest;
  clip.step(pulse, half, 0);
  // The peak becomes the start of the second half, so only the return to full size and opacity has
  // to be given.
  pulse.continueFrom(pulse);
  pulse.endScaleX = 1.0;
  pulse.endScaleY = 1.0;
  pulse.endMultipliers[3] = 1.0;
  clip.step(pulse, half, 0);
  clip.finish(movie);
  return true;
}

bool PulseEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  // The second half takes the remainder: 25 frames become 12 and 13, while the SWF version plays
  // 12 and 12.
  const int32_t half = frames / 2;
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Pulse");
  clip.tweenKeyframe(half, 0).setName("ltr");
  CPicSprite& largest = clip.tweenKeyframe(frames - half, 0);
  largest.setMatrix(makeFlaMatrix(0, 0, kLargest, kLargest, 0.0, 0.0), true);
  auto faint = std::make_unique<FlaColorTransform>();
  faint->setAlpha(kFaintest);
  largest.setColorTransform(std::move(faint));
  // Left at rest, this keyframe is what the second tween returns to.
  clip.stopKeyframe();
  return true;
}

}  // namespace quillora
