/*
 * Makes the pieces of letter clips for two formats: placement tags for SWF sprites, and symbols,
 * layers, keyframes and instances for FLA documents. The letter lookups yield the character id
 * that place or instance can then show, with 0 meaning that there is none. A tag from place or
 * move is completed by at, alpha or tint, which return the same tag for chaining, and add then
 * hands it over to the sprite. Nothing is stored here; the ids found are kept in the effect.
 */
#include "engine/ScriptClipParts.h"

#include <algorithm>
#include <cctype>

#include "engine/ItemBuildSource.h"
#include "engine/TextEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicSprite.h"
#include "fla/FlaColorTransform.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/xml/XmlNode.h"
#include "swf/DefineSpriteTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

uint16_t ScriptClipParts::swfLetterClip(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter,
                                        int moreIds) {
  // Both ids are cleared before any check, so a failed lookup leaves none from an earlier build.
  effect.letterClipId = 0;
  effect.effectClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return 0;
  const uint16_t letter = source->fonts->defineLetterClip(0, source->font, movie, idCounter);
  if (letter == 0 || letter == FontManager::kNoFont) return 0;
  // Ids end at 65535: a clip beyond would take id 0.
  if (idCounter > 0xFFFF - moreIds) return 0;
  // Recorded only once the further ids are known to fit: with moreIds 3, a counter of 65532 passes
  // and 65533 fails.
  effect.letterClipId = letter;
  return letter;
}

uint16_t ScriptClipParts::flaLetterSymbol(TextEffect& effect) {
  effect.letterClipId = 0;
  effect.effectClipId = 0;
  const ItemBuildSource* source = effect.itemSource;
  if (source == nullptr || source->fonts == nullptr) return 0;
  // The symbol id is only looked up, with no id counter involved, so the room check of
  // swfLetterClip has no counterpart.
  const uint16_t letter = source->fonts->letterSymbolId(source->font);
  if (letter == 0 || letter == FontManager::kNoFont) return 0;
  effect.letterClipId = letter;
  return letter;
}

std::unique_ptr<PlaceObject2Tag> ScriptClipParts::place(uint16_t depth, uint16_t character,
                                                        std::string_view name) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  tag->setCharacter(character);
  if (!name.empty()) {
    tag->hasName = true;
    tag->name = name;
  }
  return tag;
}

std::unique_ptr<PlaceObject2Tag> ScriptClipParts::move(uint16_t depth) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->depth = depth;
  // A move without a character changes the object already at this depth, so one must have been
  // placed there in an earlier tag.
  tag->move = true;
  return tag;
}

PlaceObject2Tag& ScriptClipParts::at(PlaceObject2Tag& tag, int32_t x, int32_t y) {
  // The matrix is a fresh one, so a scale or rotation set on the tag before is lost.
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = x;
  matrix->translateY = y;
  tag.setMatrix(std::move(matrix));
  return tag;
}

PlaceObject2Tag& ScriptClipParts::alpha(PlaceObject2Tag& tag, double level) {
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setAlpha(level);
  tag.setColorTransform(std::move(transform));
  return tag;
}

PlaceObject2Tag& ScriptClipParts::tint(PlaceObject2Tag& tag, uint32_t colorRef) {
  // Tint and alpha each set a whole new transform; used on the same tag, the later call replaces
  // the earlier one.
  auto transform = std::make_unique<SwfColorTransformWithAlpha>();
  transform->setTint(colorRef);
  tag.setColorTransform(std::move(transform));
  return tag;
}

void ScriptClipParts::remove(DefineSpriteTag& sprite, uint16_t depth, int frame) {
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(depth), frame);
}

void ScriptClipParts::add(DefineSpriteTag& sprite, std::unique_ptr<PlaceObject2Tag> tag, int frame) {
  sprite.addTagToFrame(std::move(tag), frame);
}

FlaSymbol* ScriptClipParts::symbol(FlaDocument& document, const std::string& name) {
  FlaSymbol* made = document.addSymbol();
  if (made == nullptr || made->timeline() == nullptr) return nullptr;
  made->setName(name);
  return made;
}

CPicLayer* ScriptClipParts::layer(FlaSymbol& symbol, const char* name) {
  if (symbol.timeline() == nullptr) return nullptr;
  CPicLayer* made = symbol.timeline()->addLayer();
  if (made != nullptr && name != nullptr) made->setName(name);
  return made;
}

CPicFrame* ScriptClipParts::keyframe(CPicLayer& layer, int32_t span) {
  CPicFrame* made = layer.addFrame();
  // The duration counts the frames after the first: a span of 5 is stored as 4, and spans of 1, 0
  // or less as 0.
  if (made != nullptr) made->setDuration(std::max(span, 1) - 1);
  return made;
}

CPicSprite& ScriptClipParts::instance(CPicFrame& keyframe, uint16_t symbolId, std::string_view name) {
  CPicSprite& made = *keyframe.addSprite();
  made.setSymbolId(symbolId);
  if (!name.empty()) made.setName(name);
  return made;
}

CPicSprite& ScriptClipParts::alpha(CPicSprite& sprite, double level) {
  auto transform = std::make_unique<FlaColorTransform>();
  transform->setAlpha(level);
  sprite.setColorTransform(std::move(transform));
  return sprite;
}

void ScriptClipParts::script(CPicFrame& keyframe, std::initializer_list<std::string_view> lines) {
  // Lines are appended, so a second call on the same keyframe adds to its script.
  keyframe.setScriptMode(1);
  for (std::string_view line : lines) keyframe.appendScriptLine(line);
}

// Parses by hand: leading spaces, one sign, then digits up to the first other character. An
// attribute that is present but has no digits sets the colour to 0.
void ScriptClipParts::readXmlColor(const XmlNode& attributes, const char* name, uint32_t& color) {
  XmlNode node;
  if (!attributes.getItem(name, node)) return;
  std::string text;
  node.getString(text);
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Held at the 32-bit maximum on each digit, so long input cannot overflow the 64-bit value:
    // "4294967296" gives 0xFFFFFFFF.
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), 0xFFFFFFFFu);
  }
  // A negative number wraps to its 32-bit pattern: "-16777216" gives 0xFF000000.
  color = static_cast<uint32_t>(negative ? 0u - value : value);
}

}  // namespace quillora
