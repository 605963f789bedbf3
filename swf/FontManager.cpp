/*
 * Collects the characters shown in each font and turns them into font tags, letter clips and glyph
 * sprites for a SWF, or into symbols for an FLA. addText() fills the entries and leaves its flags
 * behind, which decide whether later lookups compare sizes. For a SWF, buildFontTags() has to come
 * before the define calls: it assigns the font ids, sorts the glyphs and queues the tags that
 * writeFont() hands over on first use. For an FLA, addFlaLetterSymbols() makes the symbols whose
 * ids the two lookups at the end return.
 */
#include "swf/FontManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicText.h"
#include "fla/FlaDocument.h"
#include "fla/FlaFillStyle.h"
#include "fla/FlaLineStyle.h"
#include "fla/FlaShape.h"
#include "fla/FlaShapeEdge.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/ui/LogFont.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/Conversions.h"
#include "swf/BodylessTags.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/GlyphOutline.h"
#include "swf/GlyphRun.h"
#include "swf/GlyphShapes.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfTextEncoding.h"
#include "swf/TextStyleRecord.h"

namespace quillora {

namespace {

// Twips per point of text size.
constexpr int kTwipsPerPoint = 20;

// Field kind and options of the FLA letter symbol's dynamic text field.
constexpr uint16_t kFlaDynamicFieldKind = 3;
constexpr uint16_t kFlaLetterFieldOptions = 0x80;

// The text height of a size in twips, within the 16 bits the tags give it.
int heightTwips(int size) {
  // A negative size gives 0; 3276 points gives 65520, and from 3277 on the result is held at
  // 65535. The product is taken in 64 bits so that a huge size cannot overflow before the clamp.
  return static_cast<int>(
      std::clamp(int64_t{size} * kTwipsPerPoint, int64_t{0}, int64_t{std::numeric_limits<uint16_t>::max()}));
}

// The character's advance in twips at a text height: the em advance over 1024 / height,
// cut toward zero (which can come out one below A x h / 1024).
int32_t advanceTwips(const Font& sized, uint8_t character, int height) {
  if (height <= 0) return 0;
  const double q = 1024.0 / height;
  // At 16 points the height is 320 and q is 3.2, so an em advance of 1000 gives 312.5, returned as
  // 312.
  return static_cast<int32_t>(sized.getCharAdvanceEm(character) / q);
}

// Red is in the lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33. The top byte is
// ignored.
std::unique_ptr<SwfRgba> opaqueColor(uint32_t colorRef) {
  return std::make_unique<SwfRgba>(static_cast<uint8_t>(colorRef), static_cast<uint8_t>(colorRef >> 8),
                                   static_cast<uint8_t>(colorRef >> 16), 0xFF);
}

// Takes the bytes in the same order as opaqueColor(); the shift binds tighter than the mask, so
// each channel is moved down first and then cut to eight bits.
uint32_t opaquePacked(uint32_t colorRef) {
  return packRgba(colorRef & 0xFF, colorRef >> 8 & 0xFF, colorRef >> 16 & 0xFF, 0xFF);
}

// A one-frame sprite showing the character at depth 1.
std::unique_ptr<DefineSpriteTag> oneFrameSprite(uint16_t id, uint16_t character, int32_t x, int32_t y) {
  auto sprite = std::make_unique<DefineSpriteTag>(id, 0);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(character);
  place->depth = 1;
  auto matrix = std::make_unique<SwfMatrix>();
  // Identity first, translation after, so that resetting the matrix cannot undo the offsets.
  matrix->setIdentity();
  matrix->translateX = x;
  matrix->translateY = y;
  place->setMatrix(std::move(matrix));
  std::unique_ptr<SwfTag> placeTag = std::move(place);
  sprite->addTag(std::move(placeTag));
  // Ends the frame; a placement is displayed only once a ShowFrame follows it.
  std::unique_ptr<SwfTag> showFrame = std::make_unique<ShowFrameTag>();
  sprite->addTag(std::move(showFrame));
  return sprite;
}

// Each character once, in the order of the key.
template <typename Key>
void sortUnique(std::string& text, Key key) {
  // std::unique drops only equal neighbours, so the sort has to come first: with the byte as key,
  // "BABA" becomes "AABB" and then "AB".
  std::sort(text.begin(), text.end(),
            [&](char a, char b) { return key(static_cast<uint8_t>(a)) < key(static_cast<uint8_t>(b)); });
  text.erase(std::unique(text.begin(), text.end()), text.end());
}

}  // namespace

FontManager::~FontManager() {
  clear();
}

void FontManager::clear() {
  // The flags of deleted entries go too: a new entry made at a freed address must not
  // count as written.
  for (const auto& entry : entries_) writtenFlags_.erase(entry.get());
  // Both indexes hold raw pointers into entries_, so they are emptied along with it.
  entries_.clear();
  entryBySize_.clear();
  entryByStyle_.clear();
}

// The face name is lower-cased through the code page, up to its first zero or kFaceNameSize, so
// names that differ only in case give the same key. Colour is part of the key with or without the
// size.
FontManager::EntryKey FontManager::keyOf(const TextFont& font, bool withSize) {
  EntryKey key;
  const LogFont& description = font.font.logFont();
  const CodePage& page = codePage();
  for (size_t i = 0; i < LogFont::kFaceNameSize && description.faceName[i] != '\0'; ++i) {
    key.face += static_cast<char>(page.toLower(static_cast<uint8_t>(description.faceName[i])));
  }
  key.weight = description.weight;
  key.italic = description.italic;
  key.renderStyle = font.renderStyle;
  key.outlineWidth = font.outlineWidth;
  key.extra = font.extra;
  key.color = font.color;
  // Size 0 stands for any size: 12 and 24 points then give the same key.
  key.size = withSize ? font.font.getSize() : 0;
  return key;
}

bool FontManager::addText(const TextFont& font, std::string_view text, int flags) {
  // Must be set before findEntry(), which reads it; it also governs the lookups made later by the
  // define and symbol id methods, until the next addText().
  lastAddFlags = flags;
  if (FontEntry* entry = findEntry(font)) {
    // Repeated characters may pile up here; they are reduced to one each when the font tags or the
    // FLA symbols are built.
    entry->text.append(text);
    return true;
  }
  auto entry = std::make_unique<FontEntry>();
  entry->textFont.copyFrom(font);
  entry->text.assign(text);
  // Entries are only ever appended: the first entry of a key stays the one found for it.
  entryBySize_.try_emplace(keyOf(entry->textFont, true), entry.get());
  entryByStyle_.try_emplace(keyOf(entry->textFont, false), entry.get());
  // Only the owning pointer moves, so the addresses just put in the indexes stay valid, also when
  // the vector grows.
  entries_.push_back(std::move(entry));
  return true;
}

// With kIgnoreSize, 12 and 24 point text of one style and colour share the entry made first;
// without it each size has its own. Returns null when the font was never added.
FontEntry* FontManager::findEntry(const TextFont& font) const {
  const bool ignoreSize = (lastAddFlags & kIgnoreSize) != 0;
  const auto& index = ignoreSize ? entryByStyle_ : entryBySize_;
  const auto it = index.find(keyOf(font, !ignoreSize));
  return it != index.end() ? it->second : nullptr;
}

// Searches in the order the entries were added, and the first match wins; null when there is none.
FontEntry* FontManager::findEntryByStyle(const Font& font) const {
  // Same style compares the face names ignoring case.
  for (const auto& entry : entries_) {
    if (entry->textFont.font.isSameStyle(font)) return entry.get();
  }
  return nullptr;
}

// Starts a new round of writing: writeFont() skips an entry whose flag is set, so flags kept from
// an earlier movie would leave its font out of the next.
void FontManager::resetWrittenFlags() {
  writtenFlags_.clear();
  for (const auto& entry : entries_) writtenFlags_[entry.get()] = false;
}

// An entry added after the last reset has no flag yet and counts as not written.
bool FontManager::isWritten(const FontEntry& entry) const {
  const auto it = writtenFlags_.find(&entry);
  return it != writtenFlags_.end() && it->second;
}

// Each entry not yet done opens a group and takes in the later entries with the same outlines; the
// group gets one tag and one id. The counter is raised before use, so from 7 two groups get 8 and
// 9. Without a writer the codes are ordered for version 0.
bool FontManager::buildFontTags(SwfFileWriter* writer, uint16_t& counter) {
  // Tags left from an earlier build carry ids that the entries are about to lose.
  pendingFontTags_.clear();
  // DefineFont2 wants its codes ascending, and a Unicode movie's codes are not in the
  // order of the code-page bytes.
  const uint8_t version = writer ? writer->version() : 0;
  std::vector<bool> done(entries_.size(), false);
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (done[e]) continue;
    FontEntry& first = *entries_[e];
    first.glyphTexts.clear();
    std::string glyphs = first.text;
    std::vector<FontEntry*> group;
    // Colour and size do not change the outlines: entries differing only in those share
    // one font tag.
    for (size_t f = e + 1; f < entries_.size(); ++f) {
      if (done[f]) continue;
      FontEntry& other = *entries_[f];
      const TextFont& a = first.textFont;
      const TextFont& b = other.textFont;
      if (!a.font.isSameStyle(b.font) || a.renderStyle != b.renderStyle || a.outlineWidth != b.outlineWidth ||
          a.extra != b.extra)
        continue;
      glyphs += other.text;
      // Keeps the outer loop from building a second tag for an entry that has joined a group.
      done[f] = true;
      group.push_back(&other);
    }
    // Sorting the joined text gives one list for the group: "CA" and "AB" become "ABC" where the
    // codes follow the bytes.
    sortUnique(glyphs, [version](uint8_t c) { return swfCharacterCode(c, version); });

    ++counter;
    first.fontId = counter;
    // The text now is the tag's glyph list, so a character's position in it is its glyph index;
    // makeGlyphText() depends on that.
    first.text = glyphs;
    for (FontEntry* other : group) {
      other->fontId = counter;
      other->text = glyphs;
    }
    pendingFontTags_.push_back(buildDefineFont2(first.textFont, glyphs, counter, appendIdToName));
    done[e] = true;
  }
  return true;
}

// Hands the entry's queued font tag to the writer, once, so that the font is defined ahead of the
// text that refers to it.
void FontManager::writeFont(FontEntry& entry, SwfFileWriter& writer) {
  if (isWritten(entry)) return;
  // Entries of a group have the same fontId, so whichever of them is used first finds the tag.
  const auto it = std::find_if(pendingFontTags_.begin(), pendingFontTags_.end(),
                               [&](const auto& tag) { return tag->getId() == entry.fontId; });
  if (it != pendingFontTags_.end()) {
    // Taken out before the erase, which would otherwise destroy the tag.
    std::unique_ptr<SwfTag> tag = std::move(*it);
    pendingFontTags_.erase(it);
    writer.addTag(std::move(tag));
  }
  // Also when nothing was pending: the group's tag went in with an earlier entry.
  writtenFlags_[&entry] = true;
}

// Returns a sprite holding a centred text field bound to kLetterVariable, made once per entry and
// size, or 0 when the font was never added. The character is not used: one clip serves the whole
// font at that size.
uint16_t FontManager::defineLetterClip(uint8_t, const TextFont& font, SwfFileWriter& writer,
                                       uint16_t& counter) {
  FontEntry* entry = findEntry(font);
  if (!entry) return 0;
  writeFont(*entry, writer);
  const int size = font.font.getSize();
  if (const auto it = entry->letterClips.find(size); it != entry->letterClips.end()) return it->second;

  Font sized;
  // When sizes are ignored the entry may have been added at another size, so a copy is set to the
  // size asked for.
  sized.copyFrom(entry->textFont.font);
  sized.setSize(size);
  const int h = heightTwips(size);
  const int32_t w = advanceTwips(sized, 'W', h);

  auto field = std::make_unique<DefineEditTextTag>();
  field->set(++counter, opaqueColor(entry->textFont.color), kLetterVariable);
  field->fontId = entry->fontId;
  field->fontHeight = static_cast<uint16_t>(h);
  field->flags |= DefineEditTextTag::hasTextFlag | DefineEditTextTag::readOnlyFlag |
                  DefineEditTextTag::hasTextColorFlag | DefineEditTextTag::hasFontFlag |
                  DefineEditTextTag::hasLayoutFlag | DefineEditTextTag::noSelectFlag |
                  DefineEditTextTag::useOutlinesFlag;
  field->alignment = DefineEditTextTag::alignCenter;
  // Two advances of W to each side and one text height up and down: w 200 and h 240 give -400 to
  // 400 by -240 to 240.
  field->setBounds(std::make_unique<SwfRect>(-2 * w, -h, 2 * w, h));
  field->setInitialText("W");
  const uint16_t fieldId = field->getId();
  writer.addTag(std::move(field));

  // From a counter of 10 the field gets 11 and the sprite 12; the field is added first because the
  // sprite places it.
  const uint16_t spriteId = ++counter;
  writer.addTag(oneFrameSprite(spriteId, fieldId, 0, 0));
  entry->letterClips[size] = spriteId;
  return spriteId;
}

// Returns kNoFont for a font never added, while 0 is a regular answer for fonts drawn as shapes
// and is cached like any other. The font tag goes out before the cache is consulted.
uint16_t FontManager::defineGlyphText(uint8_t character, const TextFont& font, SwfFileWriter& writer,
                                      uint16_t& counter) {
  FontEntry* entry = findEntry(font);
  if (!entry) return kNoFont;
  writeFont(*entry, writer);
  const int size = font.font.getSize();
  const auto key = std::make_pair(character, size);
  if (const auto it = entry->glyphTexts.find(key); it != entry->glyphTexts.end()) return it->second;
  const uint16_t id = makeGlyphText(character, size, *entry, writer, counter);
  entry->glyphTexts[key] = id;
  return id;
}

// Defines a static text of one glyph and a sprite that centres it, using two ids. A font drawn as
// shapes returns 0 before any id is taken.
uint16_t FontManager::makeGlyphText(uint8_t character, int size, FontEntry& entry, SwfFileWriter& writer,
                                    uint16_t& counter) {
  if (entry.textFont.drawsAsShapes()) return 0;
  Font sized;
  sized.copyFrom(entry.textFont.font);
  sized.setSize(size);
  const int h = heightTwips(size);
  const int32_t a = advanceTwips(sized, character, h);

  // The glyph's place in the font tag: the sorted glyph list of its face and style.
  int glyphIndex = -1;
  // Needs the sorted text left by buildFontTags(): in "ABC" the character C has index 2.
  if (const FontEntry* glyphs = findEntryByStyle(sized)) {
    const size_t at = glyphs->text.find(static_cast<char>(character));
    if (at != std::string::npos) glyphIndex = static_cast<int>(at);
  }

  auto text = std::make_unique<DefineText2Tag>();
  auto identity = std::make_unique<SwfMatrix>();
  identity->setIdentity();
  // The bit counts can be 0 here, since the text tag computes them from its entries when it is
  // written.
  text->set(++counter, std::make_unique<SwfRect>(-2 * a, -2 * h, 2 * a, 2 * h), std::move(identity), 0, 0);
  auto style = std::make_unique<TextStyleRecord>();
  style->setFontId(entry.fontId);
  style->setColor(opaqueColor(entry.textFont.color));
  style->setOffsetX(0);
  // An ascent of 15 puts the baseline 300 twips below the origin; the clamp keeps the offset
  // within signed 16 bits.
  style->setOffsetY(static_cast<int16_t>(std::clamp(sized.getAscent() * kTwipsPerPoint, -32768, 32767)));
  style->setHeight(static_cast<uint16_t>(h));
  text->addRecord(std::move(style));
  auto run = std::make_unique<GlyphRun>();
  // A character the font tag lacks has no glyph to show; an index past the table would
  // be a broken reference, so the run stays empty.
  if (glyphIndex >= 0) run->addEntry(glyphIndex, a);
  text->addRecord(std::move(run));
  const uint16_t textId = text->getId();
  writer.addTag(std::move(text));

  const uint16_t spriteId = ++counter;
  // Half the advance to the left and half the height up puts the character around the sprite's
  // origin: a 200 and h 240 give -100 and -120.
  writer.addTag(oneFrameSprite(spriteId, textId, -(a >> 1), -(h >> 1)));
  return spriteId;
}

// Adds for each entry a letter symbol with a variable text field, then one symbol per distinct
// character.
bool FontManager::addFlaLetterSymbols(FlaDocument& document) {
  for (const auto& entryPointer : entries_) {
    FontEntry& entry = *entryPointer;
    // Byte order is enough here, because glyphSymbolId() finds a symbol by the character's
    // position in this text.
    sortUnique(entry.text, [](uint8_t c) { return c; });
    const Font& font = entry.textFont.font;
    const int size = font.getSize();
    const uint32_t color = opaquePacked(entry.textFont.color);

    FlaSymbol* letter = document.addSymbol();
    std::string style;
    if (font.isBold()) style += 'B';
    if (font.isItalic()) style += 'I';
    char name[128];
    // Bold italic at 12 points in a face F with colour 255 gives DmLtr_12FBI_255; a longer name is
    // cut at 127 characters.
    std::snprintf(name, sizeof name, "DmLtr_%d%s%s_%d", size, font.getFaceName(), style.c_str(),
                  static_cast<int32_t>(entry.textFont.color));
    letter->setName(name);

    CPicText* field = letter->timeline()->addLayer()->addFrame()->addText();
    field->setFontName(font.getFaceName());
    field->setBold(font.isBold() ? 1 : 0);
    field->setItalic(font.isItalic() ? 1 : 0);
    field->setAlignment(CPicText::kAlignCenter);
    field->setFontHeight(heightTwips(size));
    field->setText("W");
    field->setFieldKind(kFlaDynamicFieldKind);
    field->setFieldOptions(kFlaLetterFieldOptions);
    field->setVariableName(kLetterVariable);
    field->setColor(color);
    field->fitHeightToFont();
    field->setWidth(font.getCharWidth('W') * kTwipsPerPoint);
    // Set after the width and the font height, from which it is computed. A quarter of the two
    // heights' sum is half their mean: 240 and 14 x 20 = 280 give 130 twips up.
    field->setPosition(-(field->width() >> 1),
                       -((field->fontHeight() + font.getHeight() * kTwipsPerPoint) >> 2));
    field->setEmbeddedCharacters(entry.text);
    entry.letterSymbolId = letter->getId();

    // Adding any other symbol inside this loop would break the run of ids that glyphSymbolId()
    // counts along.
    for (size_t i = 0; i < entry.text.size(); ++i) {
      const auto character = static_cast<uint8_t>(entry.text[i]);
      FlaSymbol* glyph = document.addSymbol();
      CPicFrame* frame = glyph->timeline()->addLayer()->addFrame();
      // Fonts drawn as shapes get the glyph's outline with a solid fill; the others get a text of
      // one character, moved by half its width and height.
      if (entry.textFont.drawsAsShapes()) {
        auto shape = std::make_unique<FlaShape>();
        auto fill = std::make_unique<FlaFillStyle>(FlaFillStyle::kSolid);
        fill->setColor(color);
        shape->addFillStyle(std::move(fill));
        shape->addLineStyle(std::make_unique<FlaLineStyle>());
        addFlaGlyphEdges(character, entry.textFont, *shape);
        frame->setShape(std::move(shape));
      } else {
        CPicText* text = frame->addText();
        text->setText(std::string(1, static_cast<char>(character)));
        text->setFontName(font.getFaceName());
        text->setBold(font.isBold() ? 1 : 0);
        text->setItalic(font.isItalic() ? 1 : 0);
        text->setFontHeight(heightTwips(size));
        text->setColor(color);
        text->setPosition(-((font.getCharWidth(character) * kTwipsPerPoint) >> 1),
                          -(text->fontHeight() >> 1));
      }
      // Only the first id is kept; the rest follow from the position in the text.
      if (i == 0) entry.firstGlyphSymbolId = glyph->getId();
    }
  }
  return true;
}

// Converts the glyph's outline at kGlyphEmSize into edges, 20 units to one and with y turned over.
// Edges are relative, so pen follows the last point reached, across contours too. A glyph that
// draws nothing adds no edge.
void FontManager::addFlaGlyphEdges(uint8_t character, const TextFont& font, FlaShape& shape) {
  Font em;
  em.copyFrom(font.font);
  em.setSize(kGlyphEmSize);
  GlyphOutline outline;
  outline.setFont(em);
  outline.readGlyph(character);
  if (!outline.isDrawn()) return;

  constexpr int32_t k = kTwipsPerPoint;
  OutlinePoint pen{0, 0, true};
  // An edge that has its move but no line yet. take() gives it to the contour's first segment and
  // makes a fresh edge for each later one.
  std::unique_ptr<FlaShapeEdge> pending;
  auto take = [&]() { return pending ? std::move(pending) : std::make_unique<FlaShapeEdge>(); };
  for (const OutlineContour& contour : outline.contours()) {
    if (contour.empty()) continue;
    const OutlinePoint& p0 = contour.front();
    if (!pending) {
      pending = std::make_unique<FlaShapeEdge>();
      pending->setFillStyle(1, 1);
      pending->setLineStyle(0);
    }
    // From a pen at (0, 0), a contour starting at (10, 30) gives a move of (200, -600).
    pending->moveTo(k * (p0.x - pen.x), -k * (p0.y - pen.y));
    pen = p0;
    for (size_t i = 1; i < contour.size(); ++i) {
      const OutlinePoint& p = contour[i];
      if (p.onCurve) {
        auto edge = take();
        edge->lineTo(k * (p.x - pen.x), k * (pen.y - p.y));
        shape.addEdge(std::move(edge));
        pen = p;
      } else if (i + 1 < contour.size()) {
        // An off-curve point is the control of a curve ending at the next point, which the loop
        // then skips. Both are measured from the pen: control (5, 10) and anchor (10, 0) from (0,
        // 0) give (100, -200) and (200, 0). An off-curve point in last place draws nothing.
        const OutlinePoint& anchor = contour[i + 1];
        auto edge = take();
        edge->setControl(k * (p.x - pen.x), k * (pen.y - p.y));
        edge->lineTo(k * (anchor.x - pen.x), k * (pen.y - anchor.y));
        shape.addEdge(std::move(edge));
        pen = anchor;
        ++i;
      }
    }
  }
}

// Returns kNoFont for a font never added, and 0 until addFlaLetterSymbols() has run.
uint16_t FontManager::letterSymbolId(const TextFont& font) const {
  const FontEntry* entry = findEntry(font);
  return entry ? static_cast<uint16_t>(entry->letterSymbolId) : kNoFont;
}

uint16_t FontManager::glyphSymbolId(uint8_t character, const TextFont& font) const {
  const FontEntry* entry = findEntry(font);
  if (!entry) return kNoFont;
  const size_t at = entry->text.find(static_cast<char>(character));
  if (at == std::string::npos) return kNoFont;
  // The character is known but its symbols have not been made yet.
  if (entry->firstGlyphSymbolId == 0) return 0;
  // With text "ACE" and a first id of 20, the character E is at position 2 and gives 22.
  return static_cast<uint16_t>(entry->firstGlyphSymbolId + static_cast<int>(at));
}

}  // namespace quillora
