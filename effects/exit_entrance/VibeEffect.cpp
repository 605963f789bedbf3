#include "effects/exit_entrance/VibeEffect.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "swf/RemoveObject2Tag.h"

namespace quillora {

namespace {

// The swelling copies: depth, instance name and the size they swell to. Only the first,
// placed in frame 0, is "ltr", the instance the item tells its character; the others
// come later and take the letter over from it under names of their own.
struct Swell {
  uint16_t depth;
  const char* name;
  double scale;
};
constexpr Swell kSwells[] = {{1, "ltr", 6.0}, {2, "ltr2", 4.5}, {3, "ltr3", 3.0}, {4, "ltr4", 2.0}};

// The letter that settles, after the copies' depths and a spare one.
constexpr uint16_t kSettleDepth = 6;
constexpr const char* kSettleName = "ltr6";
constexpr double kSettleStartScale = 0.75;

// The frames between two starts: a fifth of the swell, truncated.
int32_t startSpacing(int32_t frames) {
  return static_cast<int32_t>(frames * 0.2);
}

// A sprite's frames end at 65535.
int32_t spriteFrame(int64_t frame) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, std::numeric_limits<uint16_t>::max() - 1));
}

}  // namespace

// msToFrames(speed) + 1 frames: the copies are taken off a frame after their swell.
VibeEffect::VibeEffect() : SpeedClipEffect({"Vibe", 500, false, true, 1}) {}

std::unique_ptr<TextEffect> VibeEffect::clone() const {
  auto copy = std::make_unique<VibeEffect>();
  copy->copySettings(this);
  return copy;
}

bool VibeEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t f = msToFrames(speedMs);
  const int32_t d = startSpacing(f);
  for (size_t k = 0; k < std::size(kSwells); ++k) {
    const Swell& swell = kSwells[k];
    const int32_t start = d * static_cast<int32_t>(k);
    const int32_t frames = f - start;
    // A swell of no frames is over at once: the copy shows its end, gone.
    const double alpha = frames > 0 ? 1.0 : 0.0;
    const double scale = frames > 0 ? 1.0 : swell.scale;
    if (k == 0) {
      clip.placeCopy(swell.depth, swell.name, 0, 0, alpha);
    } else {
      clip.placeTakeOverCopy(swell.depth, swell.name, start, 0, 0, alpha, scale);
    }
    Tween tween;
    tween.flags = Tween::kScale | Tween::kAlpha;
    tween.endScaleX = swell.scale;
    tween.endScaleY = swell.scale;
    tween.endMultipliers[3] = 0.0;
    clip.step(tween, frames, 0);
    clip.addTag(std::make_unique<RemoveObject2Tag>(swell.depth), spriteFrame(int64_t{f} + 1));
  }
  const int32_t start = 4 * d;
  const int32_t frames = f - start;
  // A letter that has no frames to grow in stands in place at once.
  if (frames > 0) {
    clip.placeTakeOverCopy(kSettleDepth, kSettleName, start, 0, 0, 0.0, kSettleStartScale);
  } else {
    clip.placeTakeOverCopy(kSettleDepth, kSettleName, start, 0, 0, 1.0);
  }
  Tween settle;
  settle.flags = Tween::kScale | Tween::kAlpha;
  settle.startScaleX = kSettleStartScale;
  settle.startScaleY = kSettleStartScale;
  settle.startMultipliers[3] = 0.0;
  clip.step(settle, frames, 0);
  clip.finish(movie, spriteFrame(int64_t{f} + 1));
  return true;
}

bool VibeEffect::prepareFla(TextItem&, FlaDocument& document) {
  const int32_t f = msToFrames(speedMs);
  const int32_t d = startSpacing(f);
  EffectCommon::FlaEffectClip clip;
  clip.begin(*this, document, "Vibe");
  for (size_t k = 0; k < std::size(kSwells); ++k) {
    const Swell& swell = kSwells[k];
    const int32_t start = d * static_cast<int32_t>(k);
    if (k > 0) {
      clip.addLayer(nullptr);
      clip.emptyKeyframe(start);
    }
    clip.tweenKeyframe(f - start, 0).setName(swell.name);
    if (k > 0) clip.tellTakeOver(swell.name);
    CPicSprite& gone = clip.plainKeyframe(1);
    gone.setAlpha(0.0);
    gone.setMatrix(makeFlaMatrix(0, 0, swell.scale, swell.scale, 0.0, 0.0), true);
  }
  clip.addLayer(nullptr);
  clip.emptyKeyframe(4 * d);
  CPicSprite& settle = clip.tweenKeyframe(f - 4 * d, 0);
  settle.setName(kSettleName);
  clip.tellTakeOver(kSettleName);
  settle.setAlpha(0.0);
  settle.setMatrix(makeFlaMatrix(0, 0, kSettleStartScale, kSettleStartScale, 0.0, 0.0), true);
  clip.plainKeyframe(1);
  clip.stopKeyframe();
  return true;
}

}  // namespace quillora
