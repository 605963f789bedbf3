#include "effects/turn_glow/CyberTypeEffect.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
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
constexpr int32_t kCyberSpriteFrames = 0xFFFF;

// White in the centre, the cyber colour a fifth of the way out, transparent black at the
// end, which lies half way to the rim.
std::vector<GlowDisc::Stop> cyberStops(uint32_t color) {
  return {GlowDisc::Stop{0, 0xFFFFFF, 255}, GlowDisc::Stop{50, color & 0xFFFFFF, 255},
          GlowDisc::Stop{255, 0x000000, 0}};
}

// The glow's radius, 80 a point: twips in SWF, half-twips in FLA. The FLA disc is thus half
// as wide, but its gradient, scaled alike, ends where the SWF one does, and the SWF disc is
// transparent beyond that.
// Held to the largest radius a circle's 17-bit edges can draw.
int32_t cyberRadius(int32_t points) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{80} * points, 0, 65535));
}

}  // namespace

CyberTypeEffect::CyberTypeEffect()
    : SpeedColorEffect(Defaults{.speedMs = kDefaultFadeSpeedMs,
                                .color = 0xFFFFFFFF,
                                .applyDelayMs = 500,
                                .colorKey = "cyber_color",
                                .filtered = false,
                                .speedKey = "fade_speed"}) {
  setName("Cyber Type", true);
  resetToDefaults();
}

CyberTypeEffect::~CyberTypeEffect() = default;

std::unique_ptr<TextEffect> CyberTypeEffect::clone() const {
  auto copy = std::make_unique<CyberTypeEffect>();
  copy->copySettings(this);
  return copy;
}

bool CyberTypeEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  glowId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // The glow, the letter clip and the effect clip.
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t radius = cyberRadius(fontPoints());
  glowId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(glowId, radius, GlowDisc::kToHalf, cyberStops(color)));

  EffectCommon::SwfEffectClip clip;
  if (!clip.begin(*this, movie, idCounter)) return true;
  const int32_t c = durationFrames();
  const int32_t h = c / 2;
  Tween letter;
  letter.flags = Tween::kAlpha;
  letter.startMultipliers[3] = 0.0;
  clip.placeStart(letter, 1, false);

  // A fade of no frames is over at once: the letter shows at rest, without a glow that
  // would stay on in the clip's only frame.
  if (c > 0) {
    DefineSpriteTag& sprite = *clip.sprite();
    auto glow = P::place(2, glowId);
    glow->setMatrix(makeSwfMatrix(0, 0, 1.0, 3.0, 0, 0));
    P::add(sprite, std::move(glow), 0);
    Tween shrink;
    shrink.flags = Tween::kScale | Tween::kAlpha;
    shrink.startScaleY = 3.0;
    shrink.endScaleX = 0.0;
    shrink.endScaleY = 0.0;
    shrink.endMultipliers[3] = 0.0;
    int32_t frame = 1;
    writeSwfTween(sprite, shrink, 2, frame, std::min(h + 1, kCyberSpriteFrames - frame), 0);
    if (frame < kCyberSpriteFrames) P::remove(sprite, 2, frame);
  }
  clip.step(letter, c, 0);
  clip.finish(movie);
  return true;
}

bool CyberTypeEffect::prepareFla(TextItem&, FlaDocument& document) {
  glowId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  FlaSymbol* glow =
      GlowDisc::flaSymbol(document, "CyberType_Glow" + number, cyberRadius(fontPoints()), cyberStops(color));
  if (glow == nullptr) return true;
  glowId = glow->getId();

  const int32_t c = durationFrames();
  const int32_t h = c / 2;
  // The symbol's first layer keeps its default name and stays empty.
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "CyberType_FX" + number, nullptr)) return true;
  clip.addLayer("Letter");
  CPicSprite& hidden = clip.tweenKeyframe(c, 0, CPicFrame::kDefaultTweenOptions);
  hidden.setName("ltr");
  auto transparent = std::make_unique<FlaColorTransform>();
  transparent->setAlpha(0.0);
  hidden.setColorTransform(std::move(transparent));
  clip.stopKeyframe();

  clip.addLayer("Cyber Glow");
  CPicSprite& tall = clip.tweenKeyframe(h, 0, CPicFrame::kMotionTweenOptions);
  tall.setSymbolId(glowId);
  tall.setMatrix(makeFlaMatrix(0, 0, 1.0, 3.0, 0, 0), true);
  CPicSprite& gone = clip.plainKeyframe(1);
  gone.setSymbolId(glowId);
  gone.setMatrix(makeFlaMatrix(0, 0, 0.0, 0.0, 0, 0), true);
  auto faded = std::make_unique<FlaColorTransform>();
  faded->setAlpha(0.0);
  gone.setColorTransform(std::move(faded));
  return true;
}

}  // namespace quillora
