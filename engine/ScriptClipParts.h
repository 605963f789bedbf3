#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillora {

class CPicFrame;
class CPicLayer;
class CPicSprite;
class DefineSpriteTag;
class FlaDocument;
class FlaSymbol;
class PlaceObject2Tag;
class SwfFileWriter;
class TextEffect;
class XmlNode;

// Building blocks of the clips whose letters are driven by frame scripts: placements of
// sprites written tag by tag, and symbols, layers and keyframes written keyframe by keyframe.
class ScriptClipParts {
 public:
  ScriptClipParts() = delete;

  // The font's letter clip for the effect's item, recorded as the effect's letterClipId,
  // with room left for the given number of further ids; 0 (and both clip ids of the effect
  // 0) without a letter clip or room.
  static uint16_t swfLetterClip(TextEffect& effect, SwfFileWriter& movie, uint16_t& idCounter, int moreIds);
  // The same for the FLA letter symbol.
  static uint16_t flaLetterSymbol(TextEffect& effect);

  // A new object at the depth (named when a name is given), no matrix.
  static std::unique_ptr<PlaceObject2Tag> place(uint16_t depth, uint16_t character,
                                                std::string_view name = {});
  // The object at the depth moved (no character).
  static std::unique_ptr<PlaceObject2Tag> move(uint16_t depth);
  // A matrix holding only the translation, twips.
  static PlaceObject2Tag& at(PlaceObject2Tag& tag, int32_t x, int32_t y);
  static PlaceObject2Tag& alpha(PlaceObject2Tag& tag, double level);
  // The colour multipliers 0, the additions the colour's: the clip shows in that colour.
  static PlaceObject2Tag& tint(PlaceObject2Tag& tag, uint32_t colorRef);
  // Takes the object at the depth off in the frame.
  static void remove(DefineSpriteTag& sprite, uint16_t depth, int frame);
  static void add(DefineSpriteTag& sprite, std::unique_ptr<PlaceObject2Tag> tag, int frame);

  // A symbol named in full with no layer; null when the document has no room.
  static FlaSymbol* symbol(FlaDocument& document, const std::string& name);
  // A layer of the symbol, named unless name is null.
  static CPicLayer* layer(FlaSymbol& symbol, const char* name);
  // A keyframe of span frames after the layer's last one (span below 1 counts as 1).
  static CPicFrame* keyframe(CPicLayer& layer, int32_t span);
  // An instance of the symbol in the keyframe, named when a name is given.
  static CPicSprite& instance(CPicFrame& keyframe, uint16_t symbolId, std::string_view name = {});
  // Alpha 0..1 through a fresh colour transform (transform colour mode, offsets cleared).
  static CPicSprite& alpha(CPicSprite& sprite, double level);
  // Lines of a frame script in text mode.
  static void script(CPicFrame& keyframe, std::initializer_list<std::string_view> lines);

  // A colour attribute written unsigned: "4294967295" and "-1" both give 0xFFFFFFFF; the
  // colour stays when the attribute is missing.
  static void readXmlColor(const XmlNode& attributes, const char* name, uint32_t& color);
};

}  // namespace quillora
