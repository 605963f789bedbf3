#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "swf/TextFont.h"

namespace quillora {

// One font of a FontManager: its own copy of the text font, the characters a movie shows
// in it, and the characters made from it for the movie being written.
struct FontEntry {
  TextFont textFont;
  // The characters collected; after FontManager::buildFontTags the font tag's glyphs in
  // code order, each once.
  std::string text;
  // Character id of the font's DefineFont2; 0 before the font tags are built.
  uint16_t fontId = 0;
  // FLA symbol ids of the first per-character symbol and of the letter symbol; 0 until made.
  int firstGlyphSymbolId = 0;
  int letterSymbolId = 0;
  // Text size in points -> id of the letter clip made for that size.
  std::map<int, uint16_t> letterClips;
  // (character, text size) -> id of the glyph sprite (0 for fonts drawn as shapes).
  std::map<std::pair<uint8_t, int>, uint16_t> glyphTexts;
};

}  // namespace quillora
