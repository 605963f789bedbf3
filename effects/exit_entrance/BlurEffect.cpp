#include "effects/exit_entrance/BlurEffect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"

namespace quillora {

namespace {

constexpr double kCopyAlpha = 0.5;

// The copies: name and direction of their offset.
struct Copy {
  const char* name;
  int side;
};
constexpr Copy kCopies[] = {{"blr1", 1}, {"blr2", -1}};

// Twips the copies start beside the letter: less for small type.
int32_t offsetTwips(const TextEffect& effect) {
  return EffectCommon::fontSizePoints(effect) < 10 ? 20 : 40;
}

// The copies first fade in where they start (60 % of the frames, truncated), then slide
// onto the letter in the rest but one.
struct Timing {
  explicit Timing(int32_t frames) : fade(static_cast<int32_t>(frames * 0.6)), slide(frames - fade) {}
  int32_t fade;
  int32_t slide;
};

std::unique_ptr<FlaColorTransform> alphaTransform(double alpha) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(alpha);
  return transform;
}

}  // namespace

BlurEffect::BlurEffect() : SpeedClipEffect({"Blur", 500, false, true}) {}

std::unique_ptr<TextEffect> BlurEffect::clone() const {
  auto copy = std::make_unique<BlurEffect>();
  copy->copySettings(this);
  return copy;
}

bool BlurEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t frames = durationFrames();
  const Timing timing(frames);
  const int32_t offset = offsetTwips(*this);
  uint16_t depth = 0;
  for (const Copy& copy : kCopies) {
    const int32_t x = copy.side * offset;
    clip.placeCopy(++depth, copy.name, x, 0, 0.0);
    Tween tween;
    tween.flags = Tween::kAlpha;
    tween.startX = x;
    tween.endX = x;
    tween.startMultipliers[3] = 0.0;
    tween.endMultipliers[3] = kCopyAlpha;
    clip.step(tween, timing.fade, 0);
    tween.continueFrom(tween);
    tween.flags = Tween::kMove | Tween::kAlpha;
    tween.endX = 0;
    tween.endMultipliers[3] = 1.0;
    clip.step(tween, timing.slide - 1, 0);
    clip.removeCopy();
  }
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

bool BlurEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  const Timing timing(frames);
  const int32_t offset = offsetTwips(*this);
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Blur", nullptr);
  for (const Copy& copy : kCopies) {
    if (&copy != &kCopies[0]) clip.addLayer(nullptr);
    CPicSprite& start = clip.tweenKeyframe(timing.fade, 0);
    start.setName(copy.name);
    start.setX(copy.side * offset);
    start.setColorTransform(alphaTransform(0.0));
    CPicSprite& half = clip.tweenKeyframe(timing.slide - 1, 0);
    half.setX(copy.side * offset);
    half.setColorTransform(alphaTransform(kCopyAlpha));
    clip.plainKeyframe(1);
  }
  clip.addLayer("Letter");
  CPicSprite& letter = clip.tweenKeyframe(frames, 0);
  letter.setName("ltr");
  letter.setColorTransform(alphaTransform(0.0));
  clip.stopKeyframe();
  return true;
}

uint16_t BlurEffect::placeSwfLetter(TextItem& item, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                    int32_t y, SwfFileWriter& movie) {
  if (effectClipId == 0) return 0;
  return placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, {"blr2", "blr1", "ltr"});
}

CPicLayer* BlurEffect::placeFlaLetter(TextItem&, int letterIndex, uint16_t, int32_t frame, int32_t x,
                                      int32_t y, FlaTimeline& timeline) {
  if (effectClipId == 0) return nullptr;
  return placeFlaLetterInClip(letterIndex, frame, x, y, timeline, {"blr1", "blr2", "ltr"});
}

}  // namespace quillora
