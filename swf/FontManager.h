#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "swf/DefineFont2Tag.h"
#include "swf/FontEntry.h"
#include "swf/TextFont.h"

namespace quillora {

class FlaDocument;
class FlaShape;
class Font;
class SwfFileWriter;

// Collects per font every character a movie shows, turns each font (or group of fonts
// that differ only in colour and size) into one DefineFont2 holding exactly those glyphs,
// and makes the letter characters the effects place: letter clips (a text field whose
// variable "dummyletter" receives the letter), glyph sprites, and their FLA symbols.
//
// An export clears and refills the manager, resets the written flags and builds the font
// tags; each font tag then goes into the movie just before the first letter character of
// its font, so a font whose letters are never defined is never written.
class FontManager {
 public:
  // Bit 0 of the add flags: one entry serves every size of a face and style.
  static constexpr int kIgnoreSize = 1;
  // The FLA export's flag: entries per size, for the letter symbols made per size.
  static constexpr int kPerSizeForFla = 2;
  // Results of the letter operations for a font the manager does not hold.
  static constexpr uint16_t kNoFont = 0xFFFF;
  static constexpr const char* kLetterVariable = "dummyletter";

  FontManager() = default;
  ~FontManager();
  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

  // Deletes every entry; the pending tags stay.
  void clear();
  // Appends the text to the matching entry, or makes an entry for the font. Always true.
  bool addText(const TextFont& font, std::string_view text, int flags);
  // The first entry matching by face, style, paint and colour, and by size unless the
  // last add flags ignore it.
  FontEntry* findEntry(const TextFont& font) const;
  // The first entry of the same face and style, whatever its size and paint.
  FontEntry* findEntryByStyle(const Font& font) const;
  // Marks every entry as not yet written into the movie.
  void resetWrittenFlags();
  // Deletes the pending font tags and makes one per group of entries, taking ids from
  // the counter in list order. The writer's version orders the glyphs (font codes of
  // movies of version 6 and later are Unicode); without a writer they go in byte order.
  bool buildFontTags(SwfFileWriter* writer, uint16_t& counter);

  // The letter clip of the font at its size, made on first use; 0 when the manager
  // holds no matching font. The character is not used.
  uint16_t defineLetterClip(uint8_t character, const TextFont& font, SwfFileWriter& writer,
                            uint16_t& counter);
  // The glyph sprite of the character in the font at its size, made on first use;
  // kNoFont when the manager holds no matching font, 0 for fonts drawn as shapes.
  uint16_t defineGlyphText(uint8_t character, const TextFont& font, SwfFileWriter& writer, uint16_t& counter);
  // Makes and writes a glyph text and its sprite; the sprite's id, or 0 for fonts drawn
  // as shapes.
  uint16_t makeGlyphText(uint8_t character, int size, FontEntry& entry, SwfFileWriter& writer,
                         uint16_t& counter);

  // The FLA letter symbol and per-character symbols of every entry. Always true.
  bool addFlaLetterSymbols(FlaDocument& document);
  // Appends the FLA edges of the character's outline (em units x 20, y downwards).
  void addFlaGlyphEdges(uint8_t character, const TextFont& font, FlaShape& shape);
  // kNoFont when the manager holds no matching font.
  uint16_t letterSymbolId(const TextFont& font) const;
  // The symbol of the character: the entry's first glyph symbol plus the character's
  // position in its text; kNoFont when the font or character is missing, 0 when the
  // symbols were not made.
  uint16_t glyphSymbolId(uint8_t character, const TextFont& font) const;

  const std::vector<std::unique_ptr<FontEntry>>& entries() const { return entries_; }
  const std::vector<std::unique_ptr<DefineFont2Tag>>& pendingFontTags() const { return pendingFontTags_; }
  bool isWritten(const FontEntry& entry) const;

  // Flags of the last addText; bit 0 also rules findEntry.
  int lastAddFlags = 0;
  // Every DefineFont2 name gets its font's id appended.
  bool appendIdToName = false;

 private:
  // Hands the entry's font tag to the movie when the entry is not written yet.
  void writeFont(FontEntry& entry, SwfFileWriter& writer);

  // What tells entries apart, as a key: the face name in lower case, weight, italic, paint
  // and colour, and the size unless it is left out.
  struct EntryKey {
    std::string face;
    int32_t weight = 0;
    uint8_t italic = 0;
    int renderStyle = 0;
    int outlineWidth = 0;
    int extra = 0;
    uint32_t color = 0;
    int size = 0;
    auto operator<=>(const EntryKey&) const = default;
  };
  static EntryKey keyOf(const TextFont& font, bool withSize);

  std::vector<std::unique_ptr<FontEntry>> entries_;
  // The first entry of each key, with and without the size: a document of many items in
  // many sizes looks its font up for every letter.
  std::map<EntryKey, FontEntry*> entryBySize_;
  std::map<EntryKey, FontEntry*> entryByStyle_;
  std::map<const FontEntry*, bool> writtenFlags_;
  std::vector<std::unique_ptr<DefineFont2Tag>> pendingFontTags_;
};

}  // namespace quillora
