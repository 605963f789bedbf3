// The letter characters the effects place: letter clips, glyph sprites and their FLA
// symbols, each defined once per movie and preceded by its font.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicText.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/Conversions.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/FontManager.h"
#include "swf/GlyphOutline.h"
#include "swf/GlyphRun.h"
#include "swf/GlyphShapes.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"
#include "swf/TextStyleRecord.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Drives a FontManager as an export does and compares the result with ids, tag order and geometry
// worked out independently. The SWF tests register texts with addText, hand the manager to
// LetterMovie, whose constructor opens the file and builds the font tags, then ask for characters
// and call finish, which closes the file and parses it back. Manager, writer and id counter are
// shared along that path, so texts must be registered before the LetterMovie is made. The FLA
// tests need no writer and inspect the symbols added to a document. Font colours keep red in the
// low byte: 0x0000FF is red.
TextFont letterFont(const char* face, int size, uint32_t color = 0xFFFFFF) {
  TextFont font;
  EXPECT_TRUE(font.font.setFaceName(face));
  font.font.setSize(size);
  font.color = color;
  return font;
}

// A movie being written: the manager filled and its font tags built, as an export does.
class LetterMovie {
 public:
  // The manager is held by reference and must outlive the movie. Building the font tags hands out
  // their ids, so counter is 1 after one font, but puts nothing into the file yet: a font tag
  // follows with the first letter that needs it.
  LetterMovie(FontManager& manager, const std::string& name, uint8_t version = 6)
      : manager_(manager), path_(scratchFolder() / name) {
    writer.setHeader(8000, 4000, 12, version);
    EXPECT_TRUE(writer.open(PathString(path_.string()), true));
    manager_.resetWrittenFlags();
    manager_.buildFontTags(&writer, counter);
  }

  // Places the character, ends the movie and reads it back: the tags up to the placement.
  std::vector<std::unique_ptr<SwfTag>> finish(uint16_t shown) {
    // 0 and kNoFont are the two answers that name no character. Nothing is placed for them, and
    // the movie then holds just what the manager wrote.
    if (shown != 0 && shown != FontManager::kNoFont) {
      auto place = std::make_unique<PlaceObject2Tag>();
      place->setCharacter(shown);
      place->depth = 1;
      auto matrix = std::make_unique<SwfMatrix>();
      matrix->setIdentity();
      // Half of the 8000 x 4000 twip stage, so a character centred on its own origin appears in
      // the middle of the kept movie.
      matrix->translateX = 4000;
      matrix->translateY = 2000;
      place->setMatrix(std::move(matrix));
      writer.addTag(std::move(place));
    }
    writer.addTag(std::make_unique<ShowFrameTag>());
    writer.addTag(std::make_unique<EndTag>());
    EXPECT_GT(writer.close(), 0u);
    keepArtifact(path_);
    const auto bytes = readFileBytes(path_);
    SwfReader reader;
    EXPECT_TRUE(reader.parseMemory(bytes, true, 0, true));
    auto tags = reader.takeTags();
    // Strips from the back only, which leaves the definitions in file order. Placements inside a
    // sprite are not touched, because they belong to the sprite tag and not to this list.
    while (!tags.empty() &&
           (tags.back()->tagCode() == TagCode::End || tags.back()->tagCode() == TagCode::ShowFrame ||
            tags.back()->tagCode() == TagCode::PlaceObject2))
      tags.pop_back();
    return tags;
  }

  SwfFileWriter writer;
  // The last character id handed out; the manager advances it. With one font it stands at 1, so
  // the first letter takes 2 for its field and 3 for its sprite.
  uint16_t counter = 0;

 private:
  FontManager& manager_;
  fs::path path_;
};

// Gives the tag order as text, so one comparison covers number, kind and sequence. The codes used
// below are 48 for a font, 37 for an edit field, 33 for a DefineText2 and 39 for a sprite.
std::string codes(const std::vector<std::unique_ptr<SwfTag>>& tags) {
  std::string text;
  for (const auto& tag : tags) text += (text.empty() ? "" : " ") + std::to_string(tag->tagCode());
  return text;
}

template <typename T>
const T& as(const std::unique_ptr<SwfTag>& tag) {
  // The cast is to a reference, so a tag of another type throws std::bad_cast and fails the test
  // instead of handing back a null pointer.
  return dynamic_cast<const T&>(*tag);
}

// The twips of an em advance at a text height, independently: within one of A x h / 1024.
void expectAdvance(int32_t twips, const Font& font, uint8_t character, int size) {
  Font sized;
  sized.copyFrom(font);
  sized.setSize(size);
  const double exact = sized.getCharAdvanceEm(character) * (size * 20) / 1024.0;
  // Together the two bounds demand rounding down to whole twips. An em advance of 500 at size 32
  // is 500 x 640 / 1024 = 312.5, so 312 passes while 311 and 313 fail.
  EXPECT_LE(twips, exact);
  EXPECT_GT(twips, exact - 1.0);
}

}  // namespace

TEST(LetterCharacters, FirstLetterClipWritesFontFieldAndSprite) {
  FontManager manager;
  const TextFont arial = letterFont("Arial", 32);
  manager.addText(arial, "Quil", 1);
  LetterMovie movie(manager, "clip.swf");
  ASSERT_EQ(movie.counter, 1);
  // The W is not among the registered characters of "Quil", and the clip is still made: a script
  // replaces its letter later, so the W is only what the field shows until then.
  const uint16_t clip = manager.defineLetterClip('W', arial, movie.writer, movie.counter);
  EXPECT_EQ(clip, 3);
  // A repeated request must return the remembered sprite. A second definition would also show in
  // the counter, which has to stay at 3.
  EXPECT_EQ(manager.defineLetterClip('W', arial, movie.writer, movie.counter), clip);
  EXPECT_EQ(movie.counter, 3);
  const auto tags = movie.finish(clip);

  ASSERT_EQ(codes(tags), "48 37 39");
  EXPECT_EQ(as<DefineFont2Tag>(tags[0]).getId(), 1);
  const auto& field = as<DefineEditTextTag>(tags[1]);
  EXPECT_EQ(field.getId(), 2);
  EXPECT_EQ(field.variableName, "dummyletter");
  EXPECT_EQ(field.initialText, "W");
  EXPECT_EQ(field.alignment, DefineEditTextTag::alignCenter);
  EXPECT_EQ(field.fontId, 1);
  // 32 points of 20 twips.
  EXPECT_EQ(field.fontHeight, 640);
  EXPECT_EQ(field.flags, DefineEditTextTag::hasTextFlag | DefineEditTextTag::readOnlyFlag |
                             DefineEditTextTag::hasTextColorFlag | DefineEditTextTag::hasFontFlag |
                             DefineEditTextTag::hasLayoutFlag | DefineEditTextTag::noSelectFlag |
                             DefineEditTextTag::useOutlinesFlag);
  ASSERT_NE(field.textColor(), nullptr);
  // No channel can exceed 255, so the sum reaches 3 x 255 only when all three are full.
  EXPECT_EQ(field.textColor()->red + field.textColor()->green + field.textColor()->blue, 3 * 255);
  EXPECT_EQ(field.textColor()->alpha, 255);
  const SwfRect& bounds = *field.bounds();
  EXPECT_EQ(bounds.ymin, -640);
  EXPECT_EQ(bounds.ymax, 640);
  // The field reaches equally far to both sides of its origin, and together with centre alignment
  // that keeps whatever letter a script sets in the middle. Each side is two advances of the W,
  // which is why xmax must be even and half of it is checked as one advance.
  EXPECT_EQ(bounds.xmin, -bounds.xmax);
  EXPECT_EQ(bounds.xmax % 2, 0);
  expectAdvance(bounds.xmax / 2, arial.font, 'W', 32);

  const auto& sprite = as<DefineSpriteTag>(tags[2]);
  EXPECT_EQ(sprite.getId(), 3);
  EXPECT_EQ(sprite.frameCount(), 1);
  ASSERT_GE(sprite.controlTags().size(), 2u);
  const auto& place = as<PlaceObject2Tag>(sprite.controlTags()[0]);
  EXPECT_EQ(place.characterId(), 2);
  EXPECT_EQ(place.depth, 1);
  ASSERT_NE(place.matrix(), nullptr);
  // The field box is already centred on its origin, so the sprite places it without a horizontal
  // shift, at scale 1.0 in 16.16 fixed point.
  EXPECT_EQ(place.matrix()->translateX, 0);
  EXPECT_EQ(place.matrix()->scaleX, 0x10000);
  EXPECT_EQ(sprite.controlTags()[1]->tagCode(), TagCode::ShowFrame);
}

TEST(LetterCharacters, SizesOfOneFontShareTheFontButNotTheClip) {
  FontManager manager;
  const TextFont small = letterFont("Arial", 32);
  const TextFont large = letterFont("Arial", 48);
  manager.addText(small, "ab", 1);
  manager.addText(large, "cd", 1);
  // Size is not part of what separates font entries: both texts land in one entry and will share
  // one embedded font.
  ASSERT_EQ(manager.entries().size(), 1u);
  LetterMovie movie(manager, "sizes.swf");
  const uint16_t first = manager.defineLetterClip('W', small, movie.writer, movie.counter);
  const uint16_t second = manager.defineLetterClip('W', large, movie.writer, movie.counter);
  EXPECT_NE(first, second);
  const auto tags = movie.finish(second);
  // One font, then a field and sprite for each size. The field stores the height, here 48 x 20 =
  // 960, so a clip made for size 32 cannot serve size 48.
  ASSERT_EQ(codes(tags), "48 37 39 37 39");
  EXPECT_EQ(as<DefineEditTextTag>(tags[3]).fontHeight, 960);
}

TEST(LetterCharacters, EachFontGoesInBeforeItsFirstLetter) {
  FontManager manager;
  const TextFont arial = letterFont("Arial", 32);
  const TextFont times = letterFont("Times New Roman", 32);
  const TextFont red = letterFont("Arial", 32, 0x0000FF);
  manager.addText(arial, "a", 1);
  manager.addText(times, "b", 1);
  manager.addText(red, "c", 1);
  LetterMovie movie(manager, "fonts.swf");
  // Three texts but two font ids, since red and white Arial use the same outlines and colour is
  // not stored in the font tag.
  ASSERT_EQ(movie.counter, 2);
  manager.defineLetterClip('W', arial, movie.writer, movie.counter);
  // The red entry shares the tag the white one put into the movie.
  manager.defineLetterClip('W', red, movie.writer, movie.counter);
  const uint16_t last = manager.defineLetterClip('W', times, movie.writer, movie.counter);
  const auto tags = movie.finish(last);
  // Ids do not rise through the file. Times got id 2 when the fonts were built, yet its tag comes
  // after the Arial clips with ids 3 to 6, just ahead of its own field 7 and sprite 8. What must
  // hold is that a font precedes the field that refers to it.
  ASSERT_EQ(codes(tags), "48 37 39 37 39 48 37 39");
  EXPECT_EQ(as<DefineFont2Tag>(tags[0]).getId(), 1);
  EXPECT_EQ(as<DefineFont2Tag>(tags[5]).getId(), 2);
  EXPECT_EQ(as<DefineEditTextTag>(tags[6]).fontId, 2);
  // Every font built for this movie has been used by now, so none is left waiting to be written.
  EXPECT_TRUE(manager.pendingFontTags().empty());
}

TEST(LetterCharacters, FontsTheManagerLacksGiveNothing) {
  FontManager manager;
  manager.addText(letterFont("Arial", 32), "a", 1);
  LetterMovie movie(manager, "missing.swf");
  const TextFont other = letterFont("Times New Roman", 32);
  // The two calls report an unknown font differently: the clip call answers 0, the glyph call
  // kNoFont. Callers have to test for the value that fits the call.
  EXPECT_EQ(manager.defineLetterClip('W', other, movie.writer, movie.counter), 0);
  EXPECT_EQ(manager.defineGlyphText('a', other, movie.writer, movie.counter), FontManager::kNoFont);
  EXPECT_EQ(movie.counter, 1);
  // Even the registered Arial is absent, because no letter asked for it.
  EXPECT_EQ(codes(movie.finish(0)), "");
}

TEST(LetterCharacters, GlyphSpriteShowsOneGlyphCentred) {
  FontManager manager;
  const TextFont arial = letterFont("Arial", 32, 0x00FF00);
  manager.addText(arial, "Quil", 1);
  LetterMovie movie(manager, "glyph.swf");
  const uint16_t sprite = manager.defineGlyphText('u', arial, movie.writer, movie.counter);
  EXPECT_EQ(sprite, 3);
  EXPECT_EQ(manager.defineGlyphText('u', arial, movie.writer, movie.counter), sprite);
  const auto tags = movie.finish(sprite);
  ASSERT_EQ(codes(tags), "48 33 39");

  const auto& text = as<DefineText2Tag>(tags[1]);
  ASSERT_EQ(text.records.size(), 2u);
  const auto& style = dynamic_cast<const TextStyleRecord&>(*text.records[0]);
  EXPECT_EQ(style.fontId, 1);
  EXPECT_EQ(style.height, 640);
  EXPECT_EQ(style.xOffset, 0);
  Font sized;
  sized.copyFrom(arial.font);
  // The pen starts at the top of the text box, so the baseline lies one ascent lower, converted
  // from pixels to twips.
  EXPECT_EQ(style.yOffset, sized.getAscent() * 20);
  ASSERT_NE(style.color, nullptr);
  EXPECT_EQ(style.color->green, 255);
  EXPECT_EQ(style.color->red, 0);
  const auto& run = dynamic_cast<const GlyphRun&>(*text.records[1]);
  ASSERT_EQ(run.entries.size(), 1u);
  // Glyphs are numbered in character code order, not in the order of the text, where u would have
  // been 1.
  EXPECT_EQ(run.entries[0].glyphIndex, 3);  // Q i l u
  const int32_t a = run.entries[0].advance;
  expectAdvance(a, arial.font, 'u', 32);
  EXPECT_EQ(text.bounds()->xmin, -2 * a);
  EXPECT_EQ(text.bounds()->ymax, 2 * 640);

  const auto& place = as<PlaceObject2Tag>(as<DefineSpriteTag>(tags[2]).controlTags()[0]);
  EXPECT_EQ(place.characterId(), 2);
  // Moves the glyph left by half its advance and up by half its height, 640 / 2. The shift comes
  // before the negation, which matters for odd advances: 355 gives -177, whereas shifting -355
  // would give -178.
  EXPECT_EQ(place.matrix()->translateX, -(a >> 1));
  EXPECT_EQ(place.matrix()->translateY, -320);
}

// Letters drawn as shapes have no glyph sprite; asking still puts the font in, once, and
// the answer is remembered.
TEST(LetterCharacters, FontsDrawnAsShapesGetNoGlyphSprite) {
  FontManager manager;
  TextFont outlined = letterFont("Arial", 32);
  outlined.renderStyle = 3;
  manager.addText(outlined, "ab", 1);
  LetterMovie movie(manager, "shapes.swf");
  EXPECT_EQ(manager.defineGlyphText('a', outlined, movie.writer, movie.counter), 0);
  EXPECT_EQ(manager.defineGlyphText('a', outlined, movie.writer, movie.counter), 0);
  EXPECT_EQ(movie.counter, 1);
  // The lookup by character and size throws when the entry is missing, so this tells a remembered
  // 0 from an answer that was never stored.
  EXPECT_EQ(manager.entries()[0]->glyphTexts.at({'a', 32}), 0);
  EXPECT_EQ(codes(movie.finish(0)), "48");
}

TEST(LetterCharacters, FlaLetterAndGlyphSymbols) {
  resetFlaCounters();
  FontManager manager;
  TextFont font = letterFont("Arial", 32, 0x0000FF);
  font.font.setBold(true);
  font.font.setItalic(1);
  manager.addText(font, "bab", 2);
  // 0 stands for a character that is registered but has no symbol yet; kNoFont, checked further
  // down, stands for one the text never contained.
  EXPECT_EQ(manager.glyphSymbolId('a', font), 0);  // not made yet
  FlaDocumentV7 document;
  ASSERT_TRUE(manager.addFlaLetterSymbols(document));
  // One letter symbol, then one glyph symbol per distinct character in code order: "bab" gives a
  // at index 1 and b at index 2.
  ASSERT_EQ(document.symbols().size(), 3u);

  const FlaSymbol& letter = *document.symbols()[0];
  // The name is built from size, face, style letters and the colour as a decimal number, 0x0000FF
  // being 255.
  EXPECT_EQ(letter.name(), "DmLtr_32ArialBI_255");
  EXPECT_EQ(manager.letterSymbolId(font), letter.getId());
  const CPicText& field = *letter.timeline()->layers()[0]->frames()[0]->texts()[0];
  EXPECT_EQ(field.fontName(), "Arial");
  EXPECT_EQ(field.bold(), 1);
  EXPECT_EQ(field.italic(), 1);
  EXPECT_EQ(field.alignment(), 2);
  EXPECT_EQ(field.fontHeight(), 640);
  EXPECT_EQ(field.height(), 640);
  EXPECT_EQ(field.text(), "W");
  EXPECT_EQ(field.fieldKind(), 3);
  EXPECT_EQ(field.fieldOptions(), 0x80);
  EXPECT_EQ(field.variableName(), "dummyletter");
  EXPECT_EQ(field.color(), packRgba(255, 0, 0, 255));
  EXPECT_EQ(field.width(), font.font.getCharWidth('W') * 20);
  EXPECT_EQ(field.matrix().translateX, -(field.width() >> 1));
  // A quarter of the sum is half the mean of the nominal height and the font's real height. With a
  // real height of 36 pixels that is (640 + 720) / 4 = 340 twips upwards. The glyph symbols below
  // use plain half the nominal height, 320.
  EXPECT_EQ(field.matrix().translateY, -((640 + font.font.getHeight() * 20) >> 2));
  EXPECT_EQ(field.embeddedCharacters(), "ab");

  EXPECT_EQ(manager.glyphSymbolId('a', font), document.symbols()[1]->getId());
  EXPECT_EQ(manager.glyphSymbolId('b', font), document.symbols()[2]->getId());
  EXPECT_EQ(manager.glyphSymbolId('x', font), FontManager::kNoFont);
  const CPicText& glyph = *document.symbols()[2]->timeline()->layers()[0]->frames()[0]->texts()[0];
  EXPECT_EQ(glyph.text(), "b");
  EXPECT_EQ(glyph.color(), packRgba(255, 0, 0, 255));
  EXPECT_EQ(glyph.matrix().translateX, -((font.font.getCharWidth('b') * 20) >> 1));
  EXPECT_EQ(glyph.matrix().translateY, -320);

  EXPECT_EQ(manager.letterSymbolId(letterFont("Times New Roman", 32)), FontManager::kNoFont);
}

// A font drawn as shapes gets the glyph outlines as FLA edges: twenty times the em units,
// y downwards, each contour closed, moves and anchors measured from the pen.
TEST(LetterCharacters, FlaGlyphSymbolsOfShapeFontsCarryTheOutline) {
  resetFlaCounters();
  FontManager manager;
  TextFont font = letterFont("Arial", 20, 0x00FF00);
  // The outline width is what makes this font count as drawn with shapes here; the render style is
  // left alone.
  font.outlineWidth = 2;
  manager.addText(font, "o", 2);
  FlaDocumentV7 document;
  manager.addFlaLetterSymbols(document);
  ASSERT_EQ(document.symbols().size(), 2u);
  const FlaShape& shape = document.symbols()[1]->timeline()->layers()[0]->frames()[0]->shape();
  ASSERT_EQ(shape.fillStyles().size(), 1u);
  EXPECT_EQ(shape.fillStyles()[0]->color(), packRgba(0, 255, 0, 255));
  ASSERT_EQ(shape.lineStyles().size(), 1u);
  EXPECT_EQ(shape.lineStyles()[0]->width(), 0);

  Font em;
  em.copyFrom(font.font);
  // The reference outline is read at the em size and not at 20 points, because the symbol stores
  // em coordinates whatever the text size.
  em.setSize(kGlyphEmSize);
  GlyphOutline outline;
  outline.setFont(em);
  ASSERT_TRUE(outline.readGlyph('o'));
  ASSERT_EQ(outline.contours().size(), 2u);

  int moves = 0;
  int32_t x = 0, y = 0, startX = 0, startY = 0;
  for (const auto& edge : shape.edges()) {
    // A move marks the start of a contour, so the pen must first have returned to where the
    // previous contour began. The count of moves so far also picks the contour to compare with.
    if (edge->flags() & FlaShapeEdge::kMoveX) {
      if (moves > 0) {
        EXPECT_EQ(x, startX);
        EXPECT_EQ(y, startY);
      }
      const OutlinePoint& p0 = outline.contours()[static_cast<size_t>(moves)].front();
      EXPECT_EQ(edge->fillStyle1(), 1);
      // Moves are relative. For a first point (100, 50) the target is (2000, -1000), so a pen at
      // (1500, -400) needs a move of (500, -600).
      EXPECT_EQ(x + edge->moveX(), 20 * p0.x);
      EXPECT_EQ(y + edge->moveY(), -20 * p0.y);
      x = startX = x + edge->moveX();
      y = startY = y + edge->moveY();
      ++moves;
    }
    x += edge->anchorDx();
    y += edge->anchorDy();
  }
  EXPECT_EQ(moves, 2);
  // No further move follows the last contour, so its closing is checked after the loop.
  EXPECT_EQ(x, startX);
  EXPECT_EQ(y, startY);
  EXPECT_EQ(manager.glyphSymbolId('o', font), document.symbols()[1]->getId());
}
