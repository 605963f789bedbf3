/*
 * Builds one small clip per item that wraps the font's letter clip as a child named "ltr" and
 * stops in its only frame. prepareSwf writes it as a sprite tag and prepareFla as a library
 * symbol; both leave the ids in effectClipId and letterClipId. Each path returns true, so the ids,
 * not the result, tell whether a clip was made.
 */
#include "effects/engine_own/NoneEffect.h"

#include <string>

#include "effects/exit_entrance/NoneOutEffect.h"
#include "engine/EffectParameters.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

NoneEffect::NoneEffect() {
  setName("[None]", true);
  usesLetterClip = true;
  resetToDefaults();
}

std::unique_ptr<TextEffect> NoneEffect::clone() const {
  auto copy = std::make_unique<NoneEffect>();
  copy->copySettings(this);
  return copy;
}

bool NoneEffect::prepareSwf(TextItem&, SwfFileWriter& movie, uint16_t& idCounter) {
  // Cleared before the first early return, so that an item without fonts does not keep the ids of
  // an earlier build.
  effectClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  // Without the font's letter clip there is nothing to wrap: the letters are left out.
  const uint16_t letterClip = itemSource->fonts->defineLetterClip(0, itemSource->font, movie, idCounter);
  if (letterClip == 0 || letterClip == FontManager::kNoFont) return true;
  letterClipId = letterClip;
  // The counter holds the last id given out: 7 makes this clip 8. It is raised only after
  // defineLetterClip, which is handed the same counter.
  effectClipId = ++idCounter;
  auto sprite = std::make_unique<DefineSpriteTag>(effectClipId, 0);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = 1;
  place->setCharacter(letterClipId);
  place->hasName = true;
  place->name = "ltr";
  sprite->addTagToFrame(std::move(place), 0);
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  sprite->addTagToFrame(std::move(stop), 0);
  // Comes last because the move gives the sprite away; its tags must be in by then.
  movie.addTag(std::move(sprite));
  return true;
}

bool NoneEffect::prepareFla(TextItem&, FlaDocument& document) {
  effectClipId = 0;
  letterClipId = 0;
  if (itemSource == nullptr || itemSource->fonts == nullptr) return true;
  const uint16_t letterSymbol = itemSource->fonts->letterSymbolId(itemSource->font);
  if (letterSymbol == 0 || letterSymbol == FontManager::kNoFont) return true;
  FlaSymbol* symbol = document.addSymbol();
  if (symbol == nullptr || symbol->timeline() == nullptr) return true;
  // Set only once the new symbol and its timeline exist, so a failed addSymbol leaves both ids at
  // 0.
  letterClipId = letterSymbol;
  symbol->setName("None_FX" + std::to_string(itemSource->index));
  effectClipId = symbol->getId();
  CPicLayer* layer = symbol->timeline()->addLayer();
  if (layer == nullptr) return true;
  layer->setName("Letter");
  CPicFrame* keyframe = layer->addFrame();
  CPicSprite* instance = keyframe->addSprite();
  instance->setSymbolId(letterClipId);
  // The same child name as in the SWF sprite, so the two outputs have the same structure.
  instance->setName("ltr");
  keyframe->setScriptMode(1);
  keyframe->appendScriptLine("stop();");
  return true;
}

const EffectParameters* NoneEffect::parameters() const {
  static constexpr EffectParameters kNoneParameters{
      .panel = {.outGap = 0},
      .defaults = {.applyUnit = kLetter, .applyDelayMs = 200, .exitEffect = NoneOutEffect::make},
  };
  return &kNoneParameters;
}

}  // namespace quillora
