/*
 * Builds the split entrance as an SWF clip and as an FLA symbol from the same speed and distance.
 * Both go through kSplitCopies for the two parting copies, then add the letter itself, which fades
 * in where it stands. The copies take one frame less than the letter's fade, so the fade sets the
 * clip's length, and the clip stops after it.
 */
#include "effects/exit_entrance/SplitEffect.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"

namespace quillora {

namespace {

constexpr double kSplitCopyAlpha = 0.5;

// The copies: name, FLA layer and the sense of their travel (up is negative y).
struct SplitCopy {
  // Instance name of the copy, also the one given to tellTakeOver in the FLA output.
  const char* name;
  const char* layer;
  // Multiplies the distance: at 80 pixels the copies end at -1600 and 1600 twips.
  int side;
};
constexpr SplitCopy kSplitCopies[] = {{"split1ltr", "Split Up", -1}, {"split2ltr", "Split Down", 1}};

std::unique_ptr<FlaColorTransform> splitAlpha(double alpha) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  return transform;
}

// Widens before multiplying and then clamps, since the distance row sets no limits of its own: 80
// gives 1600, while 200000000 is held at the 32-bit maximum.
int32_t splitTwips(int32_t pixels) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{pixels} * 20, INT32_MIN, INT32_MAX));
}

}  // namespace

SplitEffect::SplitEffect() : SpeedClipEffect({"Split", 200, false, true}) {
  resetToDefaults();
}

std::unique_ptr<TextEffect> SplitEffect::clone() const {
  auto copy = std::make_unique<SplitEffect>();
  copy->copySettings(this);
  return copy;
}

bool SplitEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  // When the clip cannot begin, nothing more is written and the result is still true.
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t frames = durationFrames();
  const int32_t distance = splitTwips(splitDistancePx);
  uint16_t depth = 0;
  for (const SplitCopy& copy : kSplitCopies) {
    // The copy shows what the letter's "ltr" shows.
    clip.placeTakeOverCopy(++depth, copy.name, 0, 0, 0, kSplitCopyAlpha);
    Tween tween;
    tween.flags = Tween::kMove | Tween::kAlpha;
    tween.endY = copy.side * distance;
    tween.startMultipliers[3] = kSplitCopyAlpha;
    tween.endMultipliers[3] = 0.0;
    clip.step(tween, frames - 1, 0);
    clip.removeCopy();
  }
  // The copies took depths 1 and 2, so the letter gets 3 and is drawn in front of them.
  clip.placeCopy(++depth, "ltr", 0, 0, 0.0);
  Tween fade;
  fade.flags = Tween::kAlpha;
  fade.startMultipliers[3] = 0.0;
  // A speed below half a frame still fades the letter in, in one frame: the clip stops
  // where it ends, so without that frame the letter would stay invisible.
  clip.step(fade, std::max(frames, 1), 0);
  clip.finish(movie);
  return true;
}

bool SplitEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  const int32_t distance = splitTwips(splitDistancePx);
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Split", kSplitCopies[0].layer);
  for (const SplitCopy& copy : kSplitCopies) {
    // begin() has already made the first copy's layer. The test compares addresses, so the loop
    // must go on taking its elements by reference.
    if (&copy != &kSplitCopies[0]) clip.addLayer(copy.layer);
    CPicSprite& start = clip.tweenKeyframe(frames - 1, 0);
    start.setName(copy.name);
    start.setColorTransform(splitAlpha(kSplitCopyAlpha));
    clip.tellTakeOver(copy.name);
    // The tween of frames - 1 ends in this one-frame keyframe, where the copy is fully moved and
    // invisible.
    CPicSprite& end = clip.plainKeyframe(1);
    end.setY(copy.side * distance);
    end.setColorTransform(splitAlpha(0.0));
  }
  clip.addLayer("Letter");
  CPicSprite& letter = clip.tweenKeyframe(frames, 0);
  letter.setName("ltr");
  letter.setColorTransform(splitAlpha(0.0));
  clip.stopKeyframe();
  return true;
}

const EffectParameters* SplitEffect::parameters() const {
  static constexpr EffectParameters kSplitParameters{
      .list = {speedParameter(),
               // Copied, but neither kept in files nor shown.
               {.field = ownField(&SplitEffect::splitDistancePx), .defaultValue = kDefaultDistancePx}},
      .panel = {.outGap = 16, .rows = {cells::speedRow(0, true)}},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
      .timing = {.factor = 1},
  };
  return &kSplitParameters;
}

}  // namespace quillora
