/*
 * Does the shared first part of a dot entrance: it makes the dot, opens the effect clip and gives
 * the letter its hidden span and its fade, for SWF or for FLA. The dot's id is left in dotId for
 * the caller, which then adds the moving dots to the returned sprite or the open clip and finishes
 * it.
 */
#include "effects/shape_script/DotChaseEffect.h"

#include <string>

#include "engine/EffectCommon.h"
#include "engine/GlowDisc.h"
#include "engine/ScriptClipParts.h"
#include "engine/Tween.h"
#include "fla/CPicFrame.h"
#include "fla/CPicSprite.h"
#include "fla/FlaSymbol.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"

namespace quillora {

std::unique_ptr<DefineSpriteTag> DotChaseEffect::beginSwfClip(SwfFileWriter& movie, uint16_t& idCounter,
                                                              int32_t hiddenFrames, int32_t f) {
  dotId = 0;
  effectClipId = 0;
  letterClipId = 0;
  // Checks for room for three ids, dot, letter clip and effect clip; 65532 is the last start that
  // fits.
  if (idCounter > 0xFFFF - 3) return nullptr;
  dotId = ++idCounter;
  movie.addTag(GlowDisc::swfShape(dotId, dotRadius(), GlowDisc::kToRim, GlowDisc::fadeOut(color)));
  if (ScriptClipParts::swfLetterClip(*this, movie, idCounter, 1) == 0) return nullptr;
  effectClipId = ++idCounter;

  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  auto start = ScriptClipParts::place(1, letterClipId, "ltr");
  // Without frames to fade in the letter is shown at once.
  if (f > 0) ScriptClipParts::alpha(*start, 0.0);
  sprite->addTagToFrame(std::move(start), 0);
  Tween letter;
  letter.flags = Tween::kAlpha;
  letter.startMultipliers[3] = 0.0;
  // Frame 0 holds the placement, so with hiddenFrames = 48 and f = 12 the fade covers frames 49 to
  // 60.
  int32_t frame = hiddenFrames + 1;
  writeSwfTween(*sprite, letter, 1, frame, f, 0);
  return sprite;
}

bool DotChaseEffect::beginFlaClip(FlaDocument& document, const std::string& stem,
                                  EffectCommon::FlaEffectClip& clip, int32_t hiddenFrames, int32_t f) {
  dotId = 0;
  effectClipId = 0;
  letterClipId = 0;
  FlaSymbol* dotSymbol = GlowDisc::flaSymbol(document, stem + "_Dot" + std::to_string(itemNumber()),
                                             2 * dotRadius(), GlowDisc::fadeOut(color));
  if (dotSymbol == nullptr) return false;
  dotId = dotSymbol->getId();
  if (!clip.begin(*this, document, stem, "Letter")) return false;
  CPicSprite& hidden = clip.plainKeyframe(hiddenFrames);
  hidden.setName("ltr");
  ScriptClipParts::alpha(hidden, 0.0);
  // This key starts the fade, again at alpha 0; the caller's next key is the visible pose it runs
  // to.
  ScriptClipParts::alpha(clip.tweenKeyframe(f, 0, CPicFrame::kDefaultTweenOptions), 0.0);
  return true;
}

}  // namespace quillora
