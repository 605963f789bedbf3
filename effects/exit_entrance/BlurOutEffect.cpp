/*
 * Builds one clip per item, in which two side copies drift apart and fade along with the letter,
 * then puts that clip in place of each exiting letter. The SWF and FLA preparations share the same
 * timing and drift. They must run before the animate methods, which leave the letter alone while
 * effectClipId is zero.
 */
#include "effects/exit_entrance/BlurOutEffect.h"

#include <string>

#include "engine/EffectCommon.h"
#include "engine/ItemBuildSource.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"

namespace quillora {

namespace {

constexpr double kBlurOutCopyAlpha = 0.5;

// The side copies, named so that only the letter itself is "ltr": the exit tells "ltr"
// its character and the copies learn it from there.
struct BlurOutCopy {
  const char* name;
  int side;
};
constexpr BlurOutCopy kBlurOutCopies[] = {{"blr1", 1}, {"blr2", -1}};

// How far the copies drift, twips: less for small type.
int32_t driftTwips(const TextEffect& effect) {
  // Twenty twips make one pixel, so type under 10 points drifts one pixel and larger type two.
  return EffectCommon::fontSizePoints(effect) < 10 ? 20 : 40;
}

// The copies drift for the first 40 % of the frames, then hold while they fade out.
struct BlurOutTiming {
  // The fade share is truncated and the drift takes the rest, so d and e add up to c: 12 frames
  // give d = 7 and e = 5.
  explicit BlurOutTiming(int32_t frames) : c(frames), d(static_cast<int32_t>(frames * 0.6)), e(c - d) {}
  int32_t c;
  int32_t d;
  int32_t e;
};

}  // namespace

BlurOutEffect::BlurOutEffect() : ExitSpeedEffect({"Blur Out", Family::kExitSpeed, 200, 1000}) {}

std::unique_ptr<TextEffect> BlurOutEffect::clone() const {
  auto copy = std::make_unique<BlurOutEffect>();
  copy->copySettings(this);
  return copy;
}

bool BlurOutEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const BlurOutTiming t(durationFrames());
  const int32_t drift = driftTwips(*this);
  uint16_t depth = 0;
  for (const BlurOutCopy& copy : kBlurOutCopies) {
    clip.placeTakeOverCopy(++depth, copy.name, 0, 0, 0, 1.0);
    Tween tween;
    tween.flags = Tween::kMove | Tween::kAlpha;
    tween.endX = copy.side * drift;
    tween.endMultipliers[3] = kBlurOutCopyAlpha;
    // One frame less than e leaves the last frame for the removal: of 12 frames, 4 drift and 7
    // fade, which makes 11, the letter's c - 1.
    clip.step(tween, t.e - 1, 0);
    tween.continueFrom(tween);
    // endX stays at the drift, so the copy holds its place while its opacity runs out.
    tween.endMultipliers[3] = 0.0;
    clip.step(tween, t.d, 0);
    clip.removeCopy();
  }
  clip.placeCopy(++depth, "ltr", 0, 0, 1.0);
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.endMultipliers[3] = 0.0;
  clip.step(fade, t.c - 1, 0);
  clip.removeCopy();
  // Every copy is gone in the clip's last frame.
  clip.finish(movie, clip.frames());
  return true;
}

bool BlurOutEffect::prepareFla(TextItem&, FlaDocument& document) {
  const BlurOutTiming t(durationFrames());
  const int32_t drift = driftTwips(*this);
  // The index keeps the clip names of several items apart; an item without a source counts as 0.
  const int32_t index = itemSource != nullptr ? itemSource->index : 0;
  EffectCommon::FlaEffectClip clip;
  clip.beginNamed(*this, document, "BlurOut_" + std::to_string(index), nullptr);
  for (const BlurOutCopy& copy : kBlurOutCopies) {
    if (&copy != &kBlurOutCopies[0]) clip.addLayer(nullptr);
    clip.tweenKeyframe(t.e - 1, 0, CPicFrame::kDefaultTweenOptions).setName(copy.name);
    clip.tellTakeOver(copy.name);
    CPicSprite& half = clip.tweenKeyframe(t.d, 0, CPicFrame::kDefaultTweenOptions);
    half.setX(copy.side * drift);
    half.setAlpha(kBlurOutCopyAlpha);
    CPicSprite& gone = clip.plainKeyframe(1);
    // A keyframe sits at x = 0 unless told otherwise, so without this the copy would slide back
    // onto the letter as it fades.
    gone.setX(copy.side * drift);
    gone.setAlpha(0.0);
    clip.emptyKeyframe(1);
  }
  clip.addLayer(nullptr);
  clip.tweenKeyframe(t.c - 1, 0, CPicFrame::kDefaultTweenOptions).setName("ltr");
  clip.plainKeyframe(1).setAlpha(0.0);
  clip.emptyKeyframe(1);
  return true;
}

void BlurOutEffect::animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                                        uint16_t&, uint16_t&) {
  if (effectClipId == 0) return;
  placeSwfLetterClip(letterIndex, letter, placement);
}

void BlurOutEffect::animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) {
  if (effectClipId == 0) return;
  placeFlaLetterClip(letterIndex, letter, placement);
}

}  // namespace quillora
