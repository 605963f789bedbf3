#include "effects/exit_entrance/PulseOutEffect.h"

#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"

namespace quillora {

namespace {

constexpr double kPulseOutCopyAlpha = 0.8;

// The copies: how far up and left they drift, as a share of the font size, and how large
// they grow.
// Each copy has a name of its own and is told what "ltr" shows: were the copies named
// "ltr" like the letter, the letter's character would reach only one of the three.
struct PulseOutCopy {
  const char* name;
  double drift;
  double scale;
};
constexpr PulseOutCopy kPulseOutCopies[] = {{"pulseltr", 0.15, 1.2}, {"pulseltr2", 0.2, 1.3}};

// Twips, truncated toward zero.
int32_t driftTwips(const TextEffect& effect, const PulseOutCopy& copy) {
  const int32_t size = EffectCommon::fontSizePoints(effect) * 20;
  return static_cast<int32_t>(-size * copy.drift);
}

}  // namespace

PulseOutEffect::PulseOutEffect() : SpeedClipEffect({"Pulse Out", 500, false, true}) {}

std::unique_ptr<TextEffect> PulseOutEffect::clone() const {
  auto copy = std::make_unique<PulseOutEffect>();
  copy->copySettings(this);
  return copy;
}

bool PulseOutEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t frames = durationFrames();
  const int32_t half = frames / 2;
  // The letter itself stays to the end.
  clip.placeCopy(1, "ltr", 0, 0, 1.0);
  uint16_t depth = 1;
  for (const PulseOutCopy& copy : kPulseOutCopies) {
    const int32_t drift = driftTwips(*this, copy);
    // No alpha in the steps: the copy keeps the alpha it is placed with.
    clip.placeTakeOverCopy(++depth, copy.name, 0, 0, 0, kPulseOutCopyAlpha);
    Tween tween;
    tween.flags = Tween::kMove | Tween::kScale;
    tween.endX = drift;
    tween.endY = drift;
    tween.endScaleX = copy.scale;
    tween.endScaleY = copy.scale;
    clip.step(tween, half, 0);
    tween.continueFrom(tween);
    tween.endX = 0;
    tween.endY = 0;
    tween.endScaleX = 1.0;
    tween.endScaleY = 1.0;
    clip.step(tween, frames - half - 1, 0);
    clip.removeCopy();
  }
  // The stop waits for the frame that takes the copies off.
  clip.finish(movie, clip.frames());
  return true;
}

bool PulseOutEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t frames = durationFrames();
  const int32_t half = frames / 2;
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "PulseOut");
  clip.plainKeyframe(frames + 1).setName("ltr");
  for (const PulseOutCopy& copy : kPulseOutCopies) {
    const int32_t drift = driftTwips(*this, copy);
    clip.addLayer(nullptr);
    CPicSprite& start = clip.tweenKeyframe(half, 0);
    start.setName(copy.name);
    start.setAlpha(kPulseOutCopyAlpha);
    clip.tellTakeOver(copy.name);
    CPicSprite& largest = clip.tweenKeyframe(frames - half - 1, 0);
    largest.setAlpha(kPulseOutCopyAlpha);
    largest.setMatrix(makeFlaMatrix(drift, drift, copy.scale, copy.scale, 0.0, 0.0), true);
    clip.plainKeyframe(1).setAlpha(kPulseOutCopyAlpha);
  }
  CPicFrame& stop = clip.emptyKeyframe(1);
  stop.setScriptMode(1);
  stop.appendScriptLine("stop();");
  return true;
}

}  // namespace quillora
