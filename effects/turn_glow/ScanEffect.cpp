#include "effects/turn_glow/ScanEffect.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// Frames a sprite holds.
constexpr int32_t kScanSpriteFrames = 0xFFFF;
// The bar is a disc squashed to a tenth of its height.
constexpr double kBarHeight = 0.1;
constexpr double kBarStartAlpha = 0.2;

// trunc(20 x points x share) twips, held to what the bar's circle can draw.
int32_t twipsOfPoints(int32_t points, double share) {
  const double twips = 20.0 * points * share;
  return static_cast<int32_t>(std::clamp(twips, 0.0, static_cast<double>(ScanEffect::kMaxBarRadius)));
}

// The bar standing at height y, alpha as given: it ends where it starts, so that the step
// continuing from it starts there too.
Tween barAt(int32_t y, double alpha) {
  Tween tween;
  tween.flags = Tween::kMove | Tween::kScale | Tween::kAlpha;
  tween.startY = y;
  tween.endY = y;
  tween.startScaleY = kBarHeight;
  tween.endScaleY = kBarHeight;
  tween.startMultipliers[3] = alpha;
  tween.endMultipliers[3] = alpha;
  return tween;
}

// From where the tween before ended, on to height y and the alpha.
Tween barOnTo(const Tween& before, int32_t y, double alpha) {
  Tween tween = before;
  tween.continueFrom(before);
  tween.endY = y;
  tween.endMultipliers[3] = alpha;
  return tween;
}

// The letter fading from one alpha to another.
Tween letterFade(double from, double to) {
  Tween tween;
  tween.flags = Tween::kAlpha;
  tween.startMultipliers[3] = from;
  tween.endMultipliers[3] = to;
  return tween;
}

void showBar(CPicSprite& instance, uint16_t bar, int32_t y, double alpha) {
  instance.setSymbolId(bar);
  instance.setY(y);
  instance.setMatrix(TextEffect::makeFlaMatrix(0, y, 1.0, kBarHeight, 0, 0), true);
  if (alpha != 1.0) instance.setAlpha(alpha);
}

}  // namespace

ScanEffect::ScanEffect() : ScanEffect("Scan", "Scan", false) {}

ScanEffect::ScanEffect(const char* name, const char* flaStem, bool twice)
    : SpeedColorEffect(Defaults{.speedMs = kDefaultSpeedMs,
                                .color = 0xFFFFFFFF,
                                .applyDelayMs = 200,
                                .colorKey = "scan_color",
                                .filtered = true,
                                .speedKey = "speed"}),
      flaStem_(flaStem),
      twice_(twice) {
  setName(name, true);
  resetToDefaults();
}

ScanEffect::~ScanEffect() = default;

std::unique_ptr<TextEffect> ScanEffect::clone() const {
  auto copy = std::make_unique<ScanEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t ScanEffect::durationFrames() const {
  return twice_ ? EffectCommon::durationFramesTwiceSpeed(*this, fadeSpeedMs)
                : EffectCommon::durationFramesFromSpeed(*this, fadeSpeedMs);
}

int32_t ScanEffect::durationMs() const {
  return twice_ ? EffectCommon::durationMsTwiceSpeed(fadeSpeedMs)
                : EffectCommon::durationMsFromSpeed(fadeSpeedMs);
}

bool ScanEffect::writeXml(XmlWriter& out) {
  return EffectCommon::writeXmlSpeedScanColor(*this, out, fadeSpeedMs, color);
}

bool ScanEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  barId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The bar, the letter clip and the effect clip.
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t points = fontPoints();
  const int32_t g = twipsOfPoints(points, 0.6);
  barId = ++idCounter;
  movie.addTag(
      GlowDisc::swfShape(barId, twipsOfPoints(points, 1.5), GlowDisc::kToRim, GlowDisc::fadeOut(color)));

  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  // f is c for "Scan", d for "Scan 2".
  const int32_t f = msToFrames(fadeSpeedMs);
  const int32_t h = f / 2;
  const int32_t k = f - h;
  clip.placeStart(letterFade(0.0, 0.0), 1, false);

  // With no frames to sweep in, the bar would be taken off as it is placed.
  if (f > 0) {
    DefineSpriteTag& sprite = *clip.sprite();
    const Tween start = barAt(-g, kBarStartAlpha);
    auto bar = P::place(2, barId);
    bar->setMatrix(makeSwfMatrix(0, -g, 1.0, kBarHeight, 0, 0));
    P::alpha(*bar, kBarStartAlpha);
    P::add(sprite, std::move(bar), 0);
    int32_t frame = 1;
    const auto sweep = [&](const Tween& tween, int32_t frames) {
      writeSwfTween(sprite, tween, 2, frame, std::clamp(frames, 0, std::max(kScanSpriteFrames - frame, 0)),
                    0);
    };
    if (!twice_) {
      // Down onto the letter's origin line, then on below it, fading out.
      const Tween middle = barOnTo(start, 0, 1.0);
      sweep(middle, h);
      sweep(barOnTo(middle, g, 0.0), k - 1);
      if (frame < kScanSpriteFrames) P::remove(sprite, 2, frame);
    } else {
      // Down below the letter, back up to the middle and out at the top, fading out; taken
      // off in the frame of its last step.
      const Tween below = barOnTo(start, g, 1.0);
      sweep(below, f);
      const Tween middle = barOnTo(below, 0, 1.0);
      sweep(middle, h);
      sweep(barOnTo(middle, -g, 0.0), k - 1);
      P::remove(sprite, 2, std::min(2 * f - 1, kScanSpriteFrames - 1));
    }
  }

  if (!twice_) {
    // The letter waits for the first half, then fades in.
    clip.hold(h);
    clip.step(letterFade(0.0, 1.0), k, 0);
  } else {
    clip.step(letterFade(0.0, 0.5), f, 0);
    clip.step(letterFade(0.5, 1.0), f, 0);
  }
  // The stop comes a frame after the letter's last one.
  clip.comeToRest();
  clip.finish(movie, std::min(clip.frames(), kScanSpriteFrames - 1));
  return true;
}

bool ScanEffect::prepareFla(TextItem&, FlaDocument& document) {
  barId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t points = fontPoints();
  const int32_t g = twipsOfPoints(points, 0.6);
  // The disc twice as wide in half-twips is the SWF one: its gradient scale comes out equal.
  FlaSymbol* bar = GlowDisc::flaSymbol(document, std::string(flaStem_) + "_Beam" + number,
                                       2 * twipsOfPoints(points, 1.5), GlowDisc::fadeOut(color));
  if (bar == nullptr) return true;
  barId = bar->getId();

  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, std::string(flaStem_) + "_FX" + number, "Letter")) return true;
  const int32_t f = msToFrames(fadeSpeedMs);
  const int32_t h = f / 2;
  const int32_t k = f - h;
  constexpr uint8_t kTween = CPicFrame::kDefaultTweenOptions;
  if (!twice_) {
    CPicSprite& hidden = clip.plainKeyframe(h);
    hidden.setName("ltr");
    hidden.setAlpha(0.0);
    clip.tweenKeyframe(k, 0, kTween).setAlpha(0.0);
  } else {
    CPicSprite& hidden = clip.tweenKeyframe(f, 0, kTween);
    hidden.setName("ltr");
    hidden.setAlpha(0.0);
    clip.tweenKeyframe(f, 0, kTween).setAlpha(0.5);
  }
  clip.stopKeyframe();

  clip.addLayer(nullptr);
  showBar(clip.tweenKeyframe(twice_ ? f : h, 0, kTween), barId, -g, kBarStartAlpha);
  if (!twice_) {
    showBar(clip.tweenKeyframe(k - 1, 0, kTween), barId, 0, 1.0);
    showBar(clip.plainKeyframe(1), barId, g, 0.0);
  } else {
    showBar(clip.tweenKeyframe(h, 0, kTween), barId, g, 1.0);
    showBar(clip.tweenKeyframe(k - 1, 0, kTween), barId, 0, 1.0);
    showBar(clip.plainKeyframe(1), barId, -g, 0.0);
  }
  return true;
}

}  // namespace quillora
