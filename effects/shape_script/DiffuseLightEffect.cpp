/*
 * Builds, for SWF and for FLA, a clip of two timelines: a letter that fades in over the first
 * three quarters, and a round light that shrinks to half over the same frames, then to a tenth
 * while fading out. The SWF path makes the light, the letter clip and the effect clip in that
 * order, since the last one places the other two by id; the FLA path lays keyframes with the same
 * timing. Both clear the ids of the build first, and the variant supplies the starting scale and
 * angle.
 */
#include "effects/shape_script/DiffuseLightEffect.h"

#include <algorithm>
#include <string>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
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

// The light's second step: from half size down to a tenth, fading out.
Tween lightFade() {
  // The start must equal the end scale of lightStep, 0.5, or the light would jump where the two
  // steps meet.
  Tween tween;
  tween.flags = Tween::kScale | Tween::kAlpha;
  tween.startScaleX = tween.startScaleY = 0.5;
  tween.endScaleX = tween.endScaleY = 0.1;
  tween.endMultipliers[3] = 0.0;
  return tween;
}

}  // namespace

DiffuseLightEffect::DiffuseLightEffect()
    : DiffuseLightEffect(Variant{"DiffuseLight", 1.0, 0.0, CPicFrame::kDefaultTweenOptions, 2}) {
  setName("Diffuse Light", true);
  resetToDefaults();
}

// Sets neither the name nor the default values; the constructors that delegate to it or derive
// from it do so in their own bodies.
DiffuseLightEffect::DiffuseLightEffect(const Variant& variant)
    : SpeedColorEffect(Defaults{2000, 0xFFFFFFFF, 200, "light_color", false}), variant_(variant) {}

// The variant comes from the constructor called here, which is why a subclass with another variant
// needs its own clone.
std::unique_ptr<TextEffect> DiffuseLightEffect::clone() const {
  auto copy = std::make_unique<DiffuseLightEffect>();
  copy->copySettings(this);
  return copy;
}

Tween DiffuseLightEffect::letterStep() const {
  Tween tween;
  tween.flags = Tween::kAlpha;
  if (variant_.startScale != 1.0 || variant_.startAngle0 != 0.0)
    tween.flags |= Tween::kScale | Tween::kRotate;
  tween.startScaleX = tween.startScaleY = variant_.startScale;
  tween.startAngle0 = variant_.startAngle0;
  tween.startMultipliers[3] = 0.0;
  return tween;
}

Tween DiffuseLightEffect::lightStep() const {
  Tween tween;
  tween.flags = Tween::kScale;
  if (variant_.startAngle0 != 0.0) tween.flags |= Tween::kRotate;
  tween.startScaleX = tween.startScaleY = variant_.startScale;
  tween.startAngle0 = variant_.startAngle0;
  tween.endScaleX = tween.endScaleY = 0.5;
  return tween;
}

bool DiffuseLightEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  lightId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Three ids are needed: light, letter clip and effect clip. Starting from 65532 they end at
  // 65535, the largest uint16_t; a higher start would not fit.
  if (idCounter > 0xFFFF - 3) return true;
  const int32_t radius = static_cast<int32_t>(20 * fontPoints() * 1.5);
  lightId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(lightId, radius, GlowDisc::kToRim, GlowDisc::fadeOut(color)));
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  effectClipId = ++idCounter;

  const int32_t f = std::max(durationFrames(), 0);
  // With f = 24, c is 18: the letter fades in and the light shrinks over frames 1 to 18, the light
  // fades over 19 to 23 (f - c - 1 = 5), and frame 24 removes it.
  const int32_t c = static_cast<int32_t>(0.75 * f);
  const bool turned = variant_.startScale != 1.0 || variant_.startAngle0 != 0.0;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  const Tween letter = letterStep();
  auto start = P::place(1, letterClipId, "ltr");
  // A letter without frames to fade in is shown at rest at once.
  if (c > 0) {
    if (turned)
      start->setMatrix(
          makeSwfMatrix(0, 0, variant_.startScale, variant_.startScale, variant_.startAngle0, 0.0));
    P::alpha(*start, 0.0);
  }
  sprite->addTagToFrame(std::move(start), 0);
  int32_t frame = 1;
  writeSwfTween(*sprite, letter, 1, frame, c, 0);

  auto light = P::place(2, lightId);
  // Frame 0 shows this placement before the tween begins on frame 1, so it repeats the starting
  // scale and angle of lightStep.
  if (turned)
    light->setMatrix(
        makeSwfMatrix(0, 0, variant_.startScale, variant_.startScale, variant_.startAngle0, 0.0));
  sprite->addTagToFrame(std::move(light), 0);
  frame = 1;
  writeSwfTween(*sprite, lightStep(), 2, frame, c, 0);
  writeSwfTween(*sprite, lightFade(), 2, frame, f - c - 1, 0);
  P::remove(*sprite, 2, f);
  // A sprite loops by default; the stop on frame f holds the letter at rest.
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite->addTagToFrame(std::move(stop), f);
  movie.addTag(std::move(sprite));
  return true;
}

bool DiffuseLightEffect::prepareFla(TextItem&, FlaDocument& document) {
  lightId = 0;
  effectClipId = 0;
  letterClipId = 0;
  const std::string number = std::to_string(itemNumber());
  FlaSymbol* lightSymbol = GlowDisc::flaSymbol(document, variant_.stem + "_Light" + number, 80 * fontPoints(),
                                               GlowDisc::fadeOut(color));
  if (lightSymbol == nullptr) return true;
  lightId = lightSymbol->getId();

  const int32_t f = std::max(durationFrames(), 0);
  const int32_t c = static_cast<int32_t>(0.75 * f);
  const bool turned = variant_.startScale != 1.0 || variant_.startAngle0 != 0.0;
  EffectCommon::FlaEffectClip clip;
  if (!clip.begin(*this, document, variant_.stem, "Letter")) return true;
  CPicSprite& letter = clip.tweenKeyframe(c, 0, variant_.letterTweenOptions);
  letter.setName("ltr");
  if (turned)
    letter.setMatrix(makeFlaMatrix(0, 0, variant_.startScale, variant_.startScale, variant_.startAngle0, 0.0),
                     true);
  auto transparent = std::make_unique<FlaColorTransform>();
  transparent->setAlpha(0.0);
  letter.setColorTransform(std::move(transparent));
  // Brings the letter's layer to c + (f - c + 1) = f + 1 frames, which the light's layer must
  // match: for f = 24, 18 + 7 and 18 + 5 + 1 + 1 both give 25.
  clip.plainKeyframe(f - c + 1);

  clip.addLayer("Light");
  CPicSprite& large = clip.tweenKeyframe(c, 0, variant_.lightTweenOptions);
  large.setSymbolId(lightId);
  if (turned)
    large.setMatrix(makeFlaMatrix(0, 0, variant_.startScale, variant_.startScale, variant_.startAngle0, 0.0),
                    true);
  CPicSprite& half = clip.tweenKeyframe(f - c - 1, 0, 2);
  half.setSymbolId(lightId);
  half.setMatrix(makeFlaMatrix(0, 0, 0.5, 0.5, 0.0, 0.0), true);
  CPicSprite& small = clip.plainKeyframe(1);
  small.setSymbolId(lightId);
  small.setMatrix(makeFlaMatrix(0, 0, 0.1, 0.1, 0.0, 0.0), true);
  auto gone = std::make_unique<FlaColorTransform>();
  gone->setAlpha(0.0);
  small.setColorTransform(std::move(gone));
  P::script(clip.emptyKeyframe(1), {"stop();"});
  return true;
}

}  // namespace quillora
