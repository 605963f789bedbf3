/*
 * Builds a clip that holds the same letter clip twice, upright as "ltr" and flipped below it, once
 * as SWF tags and once as FLA layers. Both builders get the letter clip first, return early if
 * there is none, and then keep the wrapper's id in effectClipId. A script on the first frame hands
 * the text of the upright instance to the flipped one and stops, so nothing moves.
 */
#include "effects/shape_script/MirrorEffect.h"

#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectCommon.h"
#include "engine/EffectParameters.h"
#include "engine/ItemBuildSource.h"
#include "engine/ScriptClipParts.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaMatrix.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

using B = ActionScriptBuilder;
using P = ScriptClipParts;

}  // namespace

MirrorEffect::MirrorEffect() {
  setName("Mirror", true);
  usesLetterClip = true;
  resetToDefaults();
}

std::unique_ptr<TextEffect> MirrorEffect::clone() const {
  auto copy = std::make_unique<MirrorEffect>();
  copy->copySettings(this);
  return copy;
}

int32_t MirrorEffect::durationFrames() const {
  return EffectCommon::durationFramesOne();
}

int32_t MirrorEffect::durationMs() const {
  return EffectCommon::durationMsFixed1000();
}

const EffectParameters* MirrorEffect::parameters() const {
  static constexpr EffectParameters kMirrorParameters{
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
  };
  return &kMirrorParameters;
}

bool MirrorEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  if (P::swfLetterClip(*this, movie, idCounter, 1) == 0) return true;
  // Points times 20 gives twips: a 36-point font puts the reflection 720 twips down.
  const int32_t f = EffectCommon::fontSizePoints(*this) * 20;
  // Taken from the counter after the letter clip's id, since a SWF character has to be defined
  // before a sprite places it.
  effectClipId = ++idCounter;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  sprite->addTagToFrame(P::place(1, letterClipId, "ltr"), 0);
  // Upside down about the letter's origin line, one font size lower.
  auto reflection = P::place(2, letterClipId, kReflection);
  reflection->setMatrix(makeSwfMatrix(0, f, 1.0, 1.0, 0.0, 180.0));
  P::alpha(*reflection, kReflectionAlpha);
  sprite->addTagToFrame(std::move(reflection), 0);
  // The copy has to come before the stop in the same frame, where both instances are already
  // placed.
  sprite->addTagToFrame(B().textCopy(kReflection, "ltr").add<ActionStop>().take(), 0);
  movie.addTag(std::move(sprite));
  return true;
}

bool MirrorEffect::prepareFla(TextItem&, FlaDocument& document) {
  if (P::flaLetterSymbol(*this) == 0) return true;
  const int32_t f = EffectCommon::fontSizePoints(*this) * 20;
  // The item's index keeps the symbol names of several items apart; without a source the name ends
  // in 0.
  const std::string number = std::to_string(itemSource != nullptr ? itemSource->index : 0);
  FlaSymbol* symbol = P::symbol(document, "Mirror_FX" + number);
  if (symbol == nullptr) return true;
  effectClipId = symbol->getId();
  if (CPicLayer* letters = P::layer(*symbol, "Letter")) {
    if (CPicFrame* keyframe = P::keyframe(*letters, 1)) P::instance(*keyframe, letterClipId, "ltr");
  }
  if (CPicLayer* reflections = P::layer(*symbol, nullptr)) {
    if (CPicFrame* keyframe = P::keyframe(*reflections, 1)) {
      CPicSprite& reflection = P::instance(*keyframe, letterClipId, kReflection);
      reflection.setMatrix(makeFlaMatrix(0, f, 1.0, 1.0, 0.0, 180.0), true);
      P::alpha(reflection, kReflectionAlpha);
      // The script sits on the reflection's keyframe, which shares frame 1 with the one holding
      // "ltr", so both names exist when it runs.
      P::script(*keyframe, {B::textCopyLine(kReflection, "ltr"), "stop();"});
    }
  }
  return true;
}

}  // namespace quillora
