/*
 * Builds a clip in which the letter shrinks from a tall, slanted, invisible shape to its normal
 * one while a round glow flares up and dies away. The SWF and FLA builds take the letter's
 * starting pose from one shared tween and the glow from GlowDisc. In each the glow is made first,
 * so that its id is known when the effect clip places it. The glow is timed to be gone before the
 * letter comes to rest.
 */
#include "effects/shape_script/WhiteStreakEffect.h"

#include <algorithm>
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
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using P = ScriptClipParts;

// Used for the letter in the SWF only; the FLA tween is given its own arguments.
constexpr int32_t kLetterEase = 80;

// From three times its height, sheared and invisible, to its own shape.
Tween streakLetter() {
  // Only one of the two angles is set, which slants the letter instead of turning it. The end
  // values stay at the defaults of Tween.
  Tween tween;
  tween.flags = Tween::kScale | Tween::kRotate | Tween::kAlpha;
  tween.startScaleX = 0.8;
  tween.startScaleY = 3.0;
  tween.startAngle1 = -70.0;
  tween.startMultipliers[3] = 0.0;
  return tween;
}

}  // namespace

WhiteStreakEffect::WhiteStreakEffect()
    : SpeedColorEffect(Defaults{800, 0xFFFFFFFF, 100, "glow_color", true}) {
  setName("White Streak", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> WhiteStreakEffect::clone() const {
  auto copy = std::make_unique<WhiteStreakEffect>();
  copy->copySettings(this);
  return copy;
}

bool WhiteStreakEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  glowSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Three ids are needed, for the glow, the letter clip and the effect clip: starting from 0xFFFC,
  // the last one is 0xFFFF.
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t radius = static_cast<int32_t>(fontPoints() * 20 * 1.5);
  glowSymbolId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(glowSymbolId, radius, GlowDisc::kToRim, GlowDisc::fadeOut(color)));
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;

  const int32_t f = durationFrames();
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  const Tween letter = streakLetter();
  auto start = P::place(1, letterClipId, "ltr");
  start->setMatrix(makeSwfMatrix(0, 0, letter.startScaleX, letter.startScaleY, 0.0, letter.startAngle1));
  P::alpha(*start, 0.0);
  sprite->addTagToFrame(std::move(start), 0);
  int32_t frame = 1;
  // The tween fills frames 1 to f - 1; frame f then sets the plain matrix outright, so the letter
  // rests at exactly its own size.
  writeSwfTween(*sprite, letter, 1, frame, f - 1, kLetterEase);
  const int32_t last = std::max(f, 0);
  auto rest = P::move(1);
  rest->setMatrix(makeSwfMatrix(0, 0, 1.0, 1.0, 0.0, 0.0));
  // Without tween frames nothing else makes the letter visible.
  if (f - 1 < 1) P::alpha(*rest, 1.0);
  sprite->addTagToFrame(std::move(rest), last);
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite->addTagToFrame(std::move(stop), last);

  auto glow = P::place(2, glowSymbolId);
  P::alpha(*glow, 0.0);
  sprite->addTagToFrame(std::move(glow), 0);
  // The length of the rise and of the fall alike. With f = 20 it is 8: the glow rises on frames 1
  // to 8, fades on 9 to 16 and is removed on 17.
  const int32_t w = (f - 1) / 2 - 1;
  Tween flare;
  flare.flags = Tween::kAlpha;
  flare.startMultipliers[3] = 0.0;
  int32_t glowFrame = 1;
  writeSwfTween(*sprite, flare, 2, glowFrame, w, 0);
  // The fall starts from the values the rise ended with, so there is no jump at the peak.
  flare.continueFrom(flare);
  flare.endMultipliers[3] = 0.0;
  writeSwfTween(*sprite, flare, 2, glowFrame, w, 0);
  // For a very short effect w is -1, and 2 * w + 1 would be a negative frame; the glow then goes
  // on frame 1.
  P::remove(*sprite, 2, w >= 0 ? 2 * w + 1 : 1);
  movie.addTag(std::move(sprite));
  return true;
}

bool WhiteStreakEffect::prepareFla(TextItem&, FlaDocument& document) {
  glowSymbolId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  // In half-twips, twice the SWF radius: 2400 against 1200 for a 40-point font.
  const int32_t radius = static_cast<int32_t>(fontPoints() * 40 * 1.5);
  FlaSymbol* glowSymbol =
      GlowDisc::flaSymbol(document, "WhiteStreak_Glow" + number, radius, GlowDisc::fadeOut(color));
  if (glowSymbol == nullptr) return true;
  glowSymbolId = glowSymbol->getId();

  const int32_t f = durationFrames();
  EffectCommon::FlaEffectClip clip;
  if (!clip.beginNamed(*this, document, "WhiteStreak_FX" + number, "Letter")) return true;
  const Tween letter = streakLetter();
  CPicSprite& streak = clip.tweenKeyframe(f, 0, 6);
  streak.setName("ltr");
  streak.setMatrix(makeFlaMatrix(0, 0, letter.startScaleX, letter.startScaleY, 0.0, letter.startAngle1),
                   true);
  ScriptClipParts::alpha(streak, 0.0);
  clip.stopKeyframe();

  clip.addLayer("Glow");
  // Rise, fall and the last keyframe take f frames for an even f: 10 + 9 + 1 for f = 20. The
  // middle keyframe sets no alpha and so is the peak.
  CPicSprite& rising = clip.tweenKeyframe(f / 2, 0);
  rising.setSymbolId(glowSymbolId);
  ScriptClipParts::alpha(rising, 0.0);
  clip.tweenKeyframe(f / 2 - 1, 0).setSymbolId(glowSymbolId);
  CPicSprite& gone = clip.plainKeyframe(1);
  gone.setSymbolId(glowSymbolId);
  ScriptClipParts::alpha(gone, 0.0);
  return true;
}

}  // namespace quillora
