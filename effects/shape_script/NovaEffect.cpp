/*
 * Builds a clip in which a glow flares over the whole duration while the letter stays hidden for
 * the first half and grows in during the second. The SWF and FLA builders share the two tween
 * descriptions and the same split of durationFrames(), so both outputs keep the same timing. Each
 * makes the glow symbol first, then the letter clip, then the wrapper that places both, and leaves
 * the ids in the effect's fields.
 */
#include "effects/shape_script/NovaEffect.h"

#include <algorithm>
#include <string>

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
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// The letter grows from a quarter of its size and fades in.
Tween novaLetter() {
  Tween tween;
  tween.flags = Tween::kScale | Tween::kAlpha;
  tween.startScaleX = tween.startScaleY = 0.25;
  tween.startMultipliers[3] = 0.0;
  return tween;
}

// The glow opens from a flat streak, half turned, into a wide disc and fades out.
Tween novaGlow() {
  Tween tween;
  tween.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  // The width stays at 7 from start to end; only the height opens, from 0.1 to 7.
  tween.startScaleX = 7.0;
  tween.startScaleY = 0.1;
  tween.endScaleX = 7.0;
  tween.endScaleY = 7.0;
  tween.startAngle1 = 180.0;
  tween.endMultipliers[3] = 0.0;
  return tween;
}

}  // namespace

NovaEffect::NovaEffect() : SpeedColorEffect(Defaults{1000, 0xFFFFFFFF, 200, "nova_color", false}) {
  setName("Nova", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> NovaEffect::clone() const {
  auto copy = std::make_unique<NovaEffect>();
  copy->copySettings(this);
  return copy;
}

bool NovaEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  // Cleared first, so that an early return leaves no id from a previous build behind.
  glowSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Room for the glow, the letter clip and the wrapper: a counter of 65532 still passes and ends
  // at 65535, while a higher one would wrap the 16-bit ids.
  if (idCounter > 0xFFFF - 3) return true;
  // In twips, 80 per point is four times the font size: 36 points give 2880, before the tween's
  // scaling.
  const int32_t radius = 80 * fontPoints();
  glowSymbolId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(glowSymbolId, radius, GlowDisc::kToHalf, GlowDisc::fadeOut(color)));
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;

  const int32_t f = durationFrames();
  // The remainder goes to the letter's growth: 25 frames give h = 12 and r = 13, and h + r is f
  // for odd counts too.
  const int32_t h = f / 2;
  const int32_t r = f - h;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  const Tween letter = novaLetter();
  auto start = P::place(1, letterClipId, "ltr");
  // With no frames to grow in the letter is shown at rest at once.
  if (r > 0) {
    start->setMatrix(makeSwfMatrix(0, 0, letter.startScaleX, letter.startScaleY, 0.0, 0.0));
    P::alpha(*start, 0.0);
  }
  sprite->addTagToFrame(std::move(start), 0);
  // Growth starts after the hidden half: with f = 25 it takes the 13 frames from 13 to 25, ending
  // on the frame that stops.
  int32_t frame = h + 1;
  writeSwfTween(*sprite, letter, 1, frame, r, 0);
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());

  // A glow of no frames would stay on after the stop: it is left out.
  if (f > 0) {
    const Tween glow = novaGlow();
    auto place = P::place(2, glowSymbolId);
    place->setMatrix(makeSwfMatrix(0, 0, glow.startScaleX, glow.startScaleY, 0.0, glow.startAngle1));
    sprite->addTagToFrame(std::move(place), 0);
    // Frame 0 already holds the starting pose, so f - 1 steps remain before the removal on frame
    // f; with f = 25 those are frames 1 to 24.
    int32_t glowFrame = 1;
    writeSwfTween(*sprite, glow, 2, glowFrame, f - 1, 0);
    P::remove(*sprite, 2, f);
  }
  // Added last, after the tween and the removal on the same frame; the clamp keeps the index at 0
  // for a negative duration.
  sprite->addTagToFrame(std::move(stop), std::max(f, 0));
  movie.addTag(std::move(sprite));
  return true;
}

bool NovaEffect::prepareFla(TextItem&, FlaDocument& document) {
  glowSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  const int32_t radius = 80 * fontPoints();
  FlaSymbol* glowSymbol =
      GlowDisc::flaSymbol(document, "WhiteStreak_Glow" + number, radius, GlowDisc::fadeOut(color));
  if (glowSymbol == nullptr) return true;
  glowSymbolId = glowSymbol->getId();

  const int32_t f = durationFrames();
  const int32_t h = f / 2;
  const int32_t r = f - h;
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "Nova_FX" + number, "Letter")) return true;
  // The letter's layer runs h hidden frames, r growing frames and then the stop keyframe, matching
  // the SWF timing.
  CPicSprite& hidden = clip.plainKeyframe(h);
  hidden.setName("ltr");
  auto transparent = std::make_unique<FlaColorTransform>();
  transparent->setAlpha(0.0);
  hidden.setColorTransform(std::move(transparent));
  // Repeats the start scale of novaLetter(), so the two have to change together.
  clip.tweenKeyframe(r, 0).setMatrix(makeFlaMatrix(0, 0, 0.25, 0.25, 0.0, 0.0), true);
  clip.stopKeyframe();

  clip.addLayer("Nova");
  const Tween glow = novaGlow();
  // The tween's f - 1 frames and the single faded keyframe add up to f, so the glow ends just
  // before the letter's stop keyframe.
  CPicSprite& flare = clip.tweenKeyframe(f - 1, 0, 6);
  flare.setSymbolId(glowSymbolId);
  flare.setMatrix(makeFlaMatrix(0, 0, glow.startScaleX, glow.startScaleY, 0.0, glow.startAngle1), true);
  CPicSprite& faded = clip.plainKeyframe(1);
  faded.setSymbolId(glowSymbolId);
  faded.setMatrix(makeFlaMatrix(0, 0, glow.endScaleX, glow.endScaleY, 0.0, 0.0), true);
  auto gone = std::make_unique<FlaColorTransform>();
  gone->setAlpha(0.0);
  faded.setColorTransform(std::move(gone));
  return true;
}

}  // namespace quillora
