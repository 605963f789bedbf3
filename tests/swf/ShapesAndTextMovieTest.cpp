// Movies with shapes, an embedded font, a text field and static text, written through the
// file writer, read back by the program's own reader and, when the independent checking
// tools are installed (QUILLORA_SWFCHECK), parsed and rendered by them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFont2Tag.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineText2Tag.h"
#include "swf/EndShapeRecord.h"
#include "swf/FixedPoint.h"
#include "swf/GlyphRun.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/StraightEdgeRecord.h"
#include "swf/StyleChangeRecord.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfReader.h"
#include "swf/TextStyleRecord.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int stageWidthPx = 400;
constexpr int stageHeightPx = 200;
constexpr uint16_t fontHeight = 800;  // twips
constexpr int16_t fontAscent = 800;   // em units
constexpr uint8_t euro = 0x80;        // in Windows-1252

struct Box {
  int32_t x0, y0, x1, y1;
};

// Clockwise on screen (y grows downwards), so the inside lies right of every edge: fill
// style 1.
void addBox(SwfShape& shape, const Box& box) {
  auto start = std::make_unique<StyleChangeRecord>(0, &shape);
  start->initMoveTo(box.x0, box.y0, &shape);
  start->setFillStyle(1, 1);
  start->setFlags(StyleChangeRecord::moveToFlag | StyleChangeRecord::fillStyle1Flag);
  shape.addRecord(std::move(start));
  shape.addRecord(
      std::make_unique<StraightEdgeRecord>(box.x1 - box.x0, 0, StraightEdgeRecord::horizontalLine));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, box.y1 - box.y0, StraightEdgeRecord::verticalLine));
  shape.addRecord(
      std::make_unique<StraightEdgeRecord>(box.x0 - box.x1, 0, StraightEdgeRecord::horizontalLine));
  shape.addRecord(std::make_unique<StraightEdgeRecord>(0, box.y0 - box.y1, StraightEdgeRecord::verticalLine));
}

std::unique_ptr<DefineShapeTag> filledBox(std::unique_ptr<DefineShapeTag> tag, uint16_t id, const Box& box,
                                          std::unique_ptr<FillStyle> fill) {
  tag->setId(id);
  auto shape = std::make_unique<ShapeWithStyle>(tag->hasAlpha());
  auto fills = std::make_unique<FillStyleArray>(tag->hasAlpha());
  fills->addFillStyle(std::move(fill));
  shape->setFillStyles(std::move(fills));
  addBox(*shape, box);
  shape->addRecord(std::make_unique<EndShapeRecord>());
  tag->setShape(std::move(shape));
  tag->setBounds(std::make_unique<SwfRect>(box.x0, box.y0, box.x1, box.y1));
  return tag;
}

// Block letters in the 1024-unit em square, cap height 700 above the baseline.
struct Glyph {
  uint8_t character;
  int16_t advance;
  std::vector<Box> boxes;
};

const std::vector<Glyph>& blockLetters() {
  static const std::vector<Glyph> glyphs = {
      {'H', 800, {{100, -700, 250, 0}, {550, -700, 700, 0}, {250, -400, 550, -300}}},
      {'I', 400, {{100, -700, 300, 0}}},
      {'L', 650, {{100, -700, 250, 0}, {250, -150, 600, 0}}},
      {'T', 700, {{50, -700, 650, -550}, {275, -550, 425, 0}}},
      {euro, 700, {{100, -700, 600, 0}}},
  };
  return glyphs;
}

int glyphIndex(uint8_t character) {
  const auto& glyphs = blockLetters();
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i].character == character) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<DefineFont2Tag> blockFont(uint16_t id) {
  auto font = std::make_unique<DefineFont2Tag>("Blocky", id,
                                               DefineFont2Tag::hasLayoutFlag | DefineFont2Tag::ansiFlag);
  font->ascent = fontAscent;
  font->descent = 200;
  for (const Glyph& glyph : blockLetters()) {
    auto shape = std::make_unique<SwfShape>();
    shape->setBits(1, 0);
    for (const Box& box : glyph.boxes) addBox(*shape, box);
    shape->addRecord(std::make_unique<EndShapeRecord>());
    font->addGlyph(glyph.character, std::move(shape), glyph.advance,
                   std::make_unique<SwfRect>(0, -700, glyph.advance, 0));
  }
  return font;
}

std::unique_ptr<DefineEditTextTag> textField(uint16_t id, uint16_t fontId, const std::string& text) {
  auto field = std::make_unique<DefineEditTextTag>();
  field->set(id, std::make_unique<SwfRgba>(0, 0, 0, 0xFF), "shown");
  field->setBounds(std::make_unique<SwfRect>(0, 0, 4000, 1200));
  field->fontId = fontId;
  field->fontHeight = fontHeight;
  field->flags |= DefineEditTextTag::readOnlyFlag | DefineEditTextTag::hasFontFlag |
                  DefineEditTextTag::hasLayoutFlag | DefineEditTextTag::noSelectFlag |
                  DefineEditTextTag::useOutlinesFlag;
  field->setInitialText(text);
  return field;
}

int32_t scaledAdvance(int16_t emAdvance) {
  return (emAdvance * fontHeight + 512) / 1024;
}

std::unique_ptr<DefineText2Tag> staticText(uint16_t id, uint16_t fontId, const std::string& text) {
  auto tag = std::make_unique<DefineText2Tag>();
  auto identity = std::make_unique<SwfMatrix>();
  identity->setIdentity();
  tag->set(id, std::make_unique<SwfRect>(0, 0, 3000, 1000), std::move(identity), 0, 0);
  auto style = std::make_unique<TextStyleRecord>();
  style->setFontId(fontId);
  style->setHeight(fontHeight);
  style->setColor(std::make_unique<SwfRgba>(0, 0xA0, 0, 0xFF));
  style->setOffsetX(0);
  style->setOffsetY(static_cast<int16_t>(scaledAdvance(fontAscent)));
  tag->addRecord(std::move(style));
  auto glyphs = std::make_unique<GlyphRun>();
  for (char c : text) {
    const int index = glyphIndex(static_cast<uint8_t>(c));
    glyphs->addEntry(index, scaledAdvance(blockLetters()[static_cast<size_t>(index)].advance));
  }
  tag->addRecord(std::move(glyphs));
  return tag;
}

std::unique_ptr<PlaceObject2Tag> place(uint16_t id, uint16_t depth, int32_t xPx, int32_t yPx) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->setCharacter(id);
  tag->depth = depth;
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->translateX = xPx * 20;
  matrix->translateY = yPx * 20;
  tag->setMatrix(std::move(matrix));
  return tag;
}

// The field's text: "HI" and the euro sign, which a version 6 movie stores as UTF-8 and
// finds in the font under its Unicode code. Version 5 keeps Windows-1252 bytes, which the
// independent parser refuses in strings, so that movie shows plain ASCII.
std::string fieldText(uint8_t version) {
  return version >= 6 ? std::string("HI") + static_cast<char>(euro) : std::string("HIL");
}

// Background white; a red square (1); a radial gradient fading from opaque to clear blue
// (2); the block font (3); the text field (4); static text "LIT" in green (5).
uint32_t writeMovie(const fs::path& path, uint8_t version) {
  SwfFileWriter writer;
  writer.setHeader(stageWidthPx * 20, stageHeightPx * 20, 12.0f, version);
  if (!writer.open(PathString(path.string()), true)) return 0;
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));

  auto red = std::make_unique<FillStyle>(false);
  red->setSolidFill({0xFF, 0, 0, 0xFF});
  writer.addTag(filledBox(std::make_unique<DefineShapeTag>(), 1, {0, 0, 1000, 1000}, std::move(red)));

  auto radial = std::make_unique<FillStyle>(true);
  radial->type = FillStyle::radialGradientFill;
  radial->matrix = std::make_unique<SwfMatrix>();
  radial->matrix->hasScale = true;
  radial->matrix->scaleX = radial->matrix->scaleY = toFixed16(1000.0 / 16384.0);
  radial->gradient = std::make_unique<Gradient>(true);
  radial->gradient->addRecord(std::make_unique<GradientRecord>(0, SwfRgba{0, 0, 0xFF, 0xFF}, true));
  radial->gradient->addRecord(std::make_unique<GradientRecord>(255, SwfRgba{0, 0, 0xFF, 0}, true));
  writer.addTag(
      filledBox(std::make_unique<DefineShape3Tag>(), 2, {-1000, -1000, 1000, 1000}, std::move(radial)));

  writer.addTag(blockFont(3));
  writer.addTag(textField(4, 3, fieldText(version)));
  writer.addTag(staticText(5, 3, "LIT"));

  writer.addTag(place(1, 1, 20, 20));
  writer.addTag(place(2, 2, 150, 70));
  writer.addTag(place(4, 3, 20, 100));
  writer.addTag(place(5, 4, 250, 100));
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  return writer.close();
}

int red(int64_t color) {
  return static_cast<int>(color >> 16 & 0xFF);
}
int green(int64_t color) {
  return static_cast<int>(color >> 8 & 0xFF);
}
int blue(int64_t color) {
  return static_cast<int>(color & 0xFF);
}
bool isDark(int64_t color) {
  return color >= 0 && red(color) < 0x40 && green(color) < 0x40 && blue(color) < 0x40;
}

}  // namespace

TEST(ShapesAndTextMovie, WrittenMovieReadsBackAndRenders) {
  const fs::path folder = scratchFolder();
  const fs::path movie6 = folder / "movie6.swf";
  const fs::path movie5 = folder / "movie5.swf";
  ASSERT_GT(writeMovie(movie6, 6), 0u);
  ASSERT_GT(writeMovie(movie5, 5), 0u);
  keepArtifact(movie6, "v6");
  keepArtifact(movie5, "v5");

  for (const fs::path& movie : {movie6, movie5}) {
    SCOPED_TRACE(movie.filename().string());
    const auto bytes = readFileBytes(movie);
    SwfReader reader;
    ASSERT_TRUE(reader.parseMemory(bytes, true, 0, true));
    auto tags = reader.takeTags();
    std::string codes;
    for (const auto& tag : tags) codes += (codes.empty() ? "" : " ") + std::to_string(tag->tagCode());
    EXPECT_EQ(codes, "9 2 32 48 37 33 26 26 26 26 1 0");
    const auto* font = dynamic_cast<const DefineFont2Tag*>(tags[3].get());
    ASSERT_NE(font, nullptr);
    // Version 5 keeps the euro sign's byte and adds its Unicode code (in 16 bits) after
    // every glyph, for players that read the movie's text as Unicode.
    ASSERT_EQ(font->glyphCount(), movie == movie6 ? 5u : 6u);
    EXPECT_EQ(font->codes()[4], movie == movie6 ? 0x20AC : 0x80);
    EXPECT_EQ(font->codes().back(), 0x20AC);
    EXPECT_EQ(font->flags, movie == movie6 ? 0x84 : 0x94);
    const auto* field = dynamic_cast<const DefineEditTextTag*>(tags[4].get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->initialText, fieldText(movie == movie6 ? 6 : 5));
    const auto* text = dynamic_cast<const DefineText2Tag*>(tags[5].get());
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->records.size(), 2u);
  }

  const auto tools = swfCheckTools();
  if (!tools) {
    GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";
  }
  const fs::path toolFolder = *tools;
  for (const fs::path& movie : {movie6, movie5}) {
    const ToolResult dump =
        runToolQuietly(shellQuoted(toolFolder / "swf-dump") + " " + shellQuoted(movie) + " --strict");
    EXPECT_EQ(dump.exitCode, 0) << dump.output.substr(0, 2000);
  }

  const fs::path rendered = folder / "render";
  const ToolResult render = runToolQuietly(shellQuoted(toolFolder / "swf-render") + " " +
                                           shellQuoted(movie6) + " " + shellQuoted(rendered) + " --frames 1" +
                                           playerTimeout());
  ASSERT_EQ(render.exitCode, 0);
  const RenderedFrame picture = decodeFrame(rendered / "frame-0001.png");
  ASSERT_EQ(picture.width, static_cast<uint32_t>(stageWidthPx));
  ASSERT_EQ(picture.height, static_cast<uint32_t>(stageHeightPx));
  EXPECT_EQ(picture.rgbAt(5, 5), 0xFFFFFF);
  EXPECT_EQ(picture.rgbAt(45, 45), 0xFF0000);  // inside the square
  EXPECT_EQ(picture.rgbAt(75, 75), 0xFFFFFF);  // outside it
  // The gradient is opaque blue at its centre, half clear towards its rim.
  const int64_t centre = picture.rgbAt(150, 70);
  EXPECT_EQ(blue(centre), 0xFF);
  EXPECT_LT(red(centre), 0x10);
  const int64_t fading = picture.rgbAt(185, 70);
  EXPECT_EQ(blue(fading), 0xFF);
  EXPECT_GT(red(fading), 0x40);
  EXPECT_LT(red(fading), 0xF0);
  EXPECT_EQ(picture.rgbAt(203, 70), 0xFFFFFF);

  // The field (left edge at 22 px, cap height from y 106 to 132): the stems and bar of H,
  // I, and the euro sign's block, which is there only when the UTF-8 text met the
  // font's Unicode code.
  EXPECT_TRUE(isDark(picture.rgbAt(28, 120)));   // H, left stem
  EXPECT_TRUE(isDark(picture.rgbAt(36, 120)));   // H, bar
  EXPECT_FALSE(isDark(picture.rgbAt(36, 110)));  // H, above the bar
  EXPECT_TRUE(isDark(picture.rgbAt(46, 120)));   // H, right stem
  EXPECT_TRUE(isDark(picture.rgbAt(60, 120)));   // I
  EXPECT_FALSE(isDark(picture.rgbAt(68, 120)));  // between I and the euro sign
  EXPECT_TRUE(isDark(picture.rgbAt(82, 110)));   // the euro sign
  EXPECT_FALSE(isDark(picture.rgbAt(95, 120)));  // after it

  // The static text's L in green.
  const int64_t letter = picture.rgbAt(256, 120);
  EXPECT_GT(green(letter), 0x80);
  EXPECT_LT(red(letter), 0x40);
  EXPECT_EQ(picture.rgbAt(250, 120), 0xFFFFFF);
}
