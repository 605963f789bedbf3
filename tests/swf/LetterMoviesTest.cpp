// Movies of letter characters and glyph outlines, played by an independent player when
// the checking tools are installed (QUILLORA_SWFCHECK): letter clips showing the letters a
// script gives them, and "Quillora" drawn from the glyph outlines of two faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineShapeTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/GlyphShapes.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

struct Picture : RenderedFrame {
  // 0..255 brightness (the mean of the channels), -1 outside.
  int brightness(int x, int y) const {
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= width || static_cast<uint32_t>(y) >= height) return -1;
    const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3;
    return (rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3;
  }
  // Columns of the box [x0, x1) x [y0, y1) holding a pixel that passes the test.
  int inkedColumns(int x0, int y0, int x1, int y1, const std::function<bool(int)>& ink) const {
    int columns = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        if (ink(brightness(x, y))) {
          ++columns;
          break;
        }
      }
    }
    return columns;
  }
};

// The folder of the checking tools, or empty when they are not installed.
fs::path checkingTools() {
  return swfCheckTools().value_or(fs::path());
}

int runQuietly(const std::string& command) {
  return runTool(command + " >/dev/null 2>&1").exitCode;
}

// The movie parses strictly and its first frame renders; the picture of that frame.
Picture checkedFirstFrame(const fs::path& tools, const fs::path& movie) {
  EXPECT_EQ(runQuietly(shellQuoted(tools / "swf-dump") + " " + shellQuoted(movie) + " --strict --actions"),
            0);
  Picture picture;
  const std::optional<RenderedFrame> frame = renderFirstFrame(movie);
  if (!frame) return picture;
  keepArtifact(fs::path(movie.string() + ".play-frame-0001.png"), movie.stem().string());
  static_cast<RenderedFrame&>(picture) = *frame;
  return picture;
}

std::unique_ptr<PlaceObject2Tag> place(uint16_t id, uint16_t depth, int32_t x, int32_t y, double scale = 1.0,
                                       const std::string& name = {}) {
  auto tag = std::make_unique<PlaceObject2Tag>();
  tag->setCharacter(id);
  tag->depth = depth;
  auto matrix = std::make_unique<SwfMatrix>();
  matrix->setIdentity();
  matrix->scaleX = matrix->scaleY = static_cast<int32_t>(scale * 65536 + 0.5);
  matrix->translateX = x;
  matrix->translateY = y;
  tag->setMatrix(std::move(matrix));
  if (!name.empty()) {
    tag->hasName = true;
    tag->name = name;
  }
  return tag;
}

TextFont movieFont(const char* face, int size, uint32_t color) {
  TextFont font;
  EXPECT_TRUE(font.font.setFaceName(face));
  font.font.setSize(size);
  font.color = color;
  return font;
}

constexpr int kClipSpacingPx = 56;
constexpr int kClipLeftPx = 40;
constexpr int kClipBaselinePx = 75;

// Ten letter clips of white Arial 48 on dark blue; a script gives the first nine the
// letters of "Quillora" and an e acute, the tenth keeps its "W".
const std::string kLetters = "Quillora\xE9";

void writeLetterClipMovie(const fs::path& path) {
  FontManager manager;
  const TextFont arial = movieFont("Arial", 48, 0xFFFFFF);
  manager.addText(arial, kLetters + "W", 1);
  SwfFileWriter writer;
  writer.setHeader(600 * 20, 150 * 20, 12, 6);
  ASSERT_TRUE(writer.open(PathString(path.string()), true));
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0x20, 0x30, 0x60));
  manager.resetWrittenFlags();
  uint16_t counter = 0;
  manager.buildFontTags(&writer, counter);
  const uint16_t clip = manager.defineLetterClip('W', arial, writer, counter);
  ASSERT_NE(clip, 0);
  for (int i = 0; i <= static_cast<int>(kLetters.size()); ++i) {
    writer.addTag(place(clip, static_cast<uint16_t>(i + 1), (kClipLeftPx + i * kClipSpacingPx) * 20,
                        kClipBaselinePx * 20, 1.0, "ltr_" + std::to_string(i)));
  }
  auto script = std::make_unique<DoActionTag>();
  for (size_t i = 0; i < kLetters.size(); ++i) {
    auto push = std::make_unique<ActionPush>("ltr_" + std::to_string(i) + ":" + FontManager::kLetterVariable);
    push->addString(std::string(1, kLetters[i]));
    script->addAction(std::move(push));
    script->addAction(std::make_unique<ActionSetVariable>());
  }
  script->addAction(std::make_unique<ActionStop>());
  writer.addTag(std::move(script));
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  ASSERT_GT(writer.close(), 0u);
}

// "Quillora" from the glyph outlines as filled shapes, in rows: Arial and Times New Roman
// at 24 and at 96 points, black on white. Returns where each row's "o" lies (its centre
// and its half width in pixels) for the 96-point rows.
struct GlyphRow {
  const char* face;
  int size;
  int baselinePx;
};
constexpr GlyphRow kRows[] = {
    {"Arial", 24, 40}, {"Times New Roman", 24, 80}, {"Arial", 96, 190}, {"Times New Roman", 96, 320}};
constexpr int kRowLeftPx = 20;
const std::string kWord = "Quillora";

struct Ring {
  int centreX = 0;
  int centreY = 0;
  int halfWidth = 0;
};

std::vector<Ring> writeGlyphShapeMovie(const fs::path& path) {
  std::vector<Ring> rings;
  SwfFileWriter writer;
  writer.setHeader(560 * 20, 360 * 20, 12, 6);
  EXPECT_TRUE(writer.open(PathString(path.string()), true));
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  uint16_t id = 0;
  uint16_t depth = 0;
  for (const GlyphRow& row : kRows) {
    const TextFont font = movieFont(row.face, row.size, 0);
    // The advances of the font tag, in em units.
    const auto metrics = buildDefineFont2(font, kWord, 1, false);
    const double scale = row.size * 20 / 1024.0;
    double x = kRowLeftPx * 20;
    for (size_t i = 0; i < kWord.size(); ++i) {
      std::vector<std::unique_ptr<ShapeRecord>> records;
      SwfRect bounds;
      EXPECT_TRUE(buildGlyphShapeRecords(records, font, static_cast<uint8_t>(kWord[i]), bounds));
      auto tag = std::make_unique<DefineShapeTag>();
      tag->setId(++id);
      auto shape = std::make_unique<ShapeWithStyle>(false);
      auto fills = std::make_unique<FillStyleArray>(false);
      auto black = std::make_unique<FillStyle>(false);
      black->setSolidFill({0, 0, 0, 0xFF});
      fills->addFillStyle(std::move(black));
      shape->setFillStyles(std::move(fills));
      for (auto& record : records) shape->addRecord(std::move(record));
      tag->setShape(std::move(shape));
      tag->setBounds(std::make_unique<SwfRect>(bounds));
      writer.addTag(std::move(tag));
      writer.addTag(place(id, ++depth, static_cast<int32_t>(x), row.baselinePx * 20, scale));
      if (kWord[i] == 'o' && row.size == 96) {
        rings.push_back(
            {static_cast<int>((x + (bounds.xmin + bounds.xmax) / 2.0 * scale) / 20),
             static_cast<int>((row.baselinePx * 20 + (bounds.ymin + bounds.ymax) / 2.0 * scale) / 20),
             static_cast<int>((bounds.xmax - bounds.xmin) / 2.0 * scale / 20)});
      }
      x += metrics->advances()[i] * scale;
    }
  }
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  EXPECT_GT(writer.close(), 0u);
  return rings;
}

// The same word as glyph sprites: each letter a DefineText2 of the embedded font,
// centred on its sprite's origin.
void writeGlyphSpriteMovie(const fs::path& path) {
  FontManager manager;
  const TextFont arial = movieFont("Arial", 48, 0x0000C0);
  const TextFont times = movieFont("Times New Roman", 48, 0x006000);
  manager.addText(arial, kWord, 1);
  manager.addText(times, kWord, 1);
  SwfFileWriter writer;
  writer.setHeader(500 * 20, 160 * 20, 12, 6);
  ASSERT_TRUE(writer.open(PathString(path.string()), true));
  writer.addTag(std::make_unique<SetBackgroundColorTag>(0xFF, 0xFF, 0xFF));
  manager.resetWrittenFlags();
  uint16_t counter = 0;
  manager.buildFontTags(&writer, counter);
  uint16_t depth = 0;
  for (const TextFont* font : {&arial, &times}) {
    const int y = font == &arial ? 50 : 120;
    for (size_t i = 0; i < kWord.size(); ++i) {
      const uint16_t sprite = manager.defineGlyphText(static_cast<uint8_t>(kWord[i]), *font, writer, counter);
      ASSERT_NE(sprite, 0);
      ASSERT_NE(sprite, FontManager::kNoFont);
      writer.addTag(place(sprite, ++depth, (40 + static_cast<int>(i) * 55) * 20, y * 20));
    }
  }
  writer.addTag(std::make_unique<ShowFrameTag>());
  writer.addTag(std::make_unique<EndTag>());
  ASSERT_GT(writer.close(), 0u);
}

}  // namespace

TEST(LetterMovies, LetterClipsShowTheLettersAScriptSets) {
  const fs::path movie = scratchFolder() / "letter-clips.swf";
  writeLetterClipMovie(movie);
  keepArtifact(movie);
  const fs::path tools = checkingTools();
  if (tools.empty()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";

  const Picture picture = checkedFirstFrame(tools, movie);
  ASSERT_EQ(picture.width, 600u);
  auto white = [](int b) { return b > 200; };
  // Ink width of each clip's letter, in the band where letters stand (the clips are
  // centred on their origin).
  std::vector<int> widths;
  for (int i = 0; i <= static_cast<int>(kLetters.size()); ++i) {
    const int centre = kClipLeftPx + i * kClipSpacingPx;
    widths.push_back(
        picture.inkedColumns(centre - 27, kClipBaselinePx - 40, centre + 27, kClipBaselinePx + 40, white));
  }
  for (size_t i = 0; i < widths.size(); ++i) EXPECT_GT(widths[i], 3) << "clip " << i;
  // Q is wide, i and l narrow, and the clip without a letter still shows the wide W.
  EXPECT_GT(widths[0], 2 * widths[2]);
  EXPECT_GT(widths[0], 2 * widths[3]);
  EXPECT_GT(widths[9], 2 * widths[4]);
  EXPECT_EQ(picture.brightness(kClipLeftPx + 4 * kClipSpacingPx + 20, kClipBaselinePx),
            picture.brightness(2, 2));
}

TEST(LetterMovies, GlyphShapesSpellTheWordInTwoFacesAndSizes) {
  const fs::path movie = scratchFolder() / "glyph-shapes.swf";
  const std::vector<Ring> rings = writeGlyphShapeMovie(movie);
  keepArtifact(movie);
  const fs::path tools = checkingTools();
  if (tools.empty()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";

  const Picture picture = checkedFirstFrame(tools, movie);
  ASSERT_EQ(picture.width, 560u);
  auto dark = [](int b) { return b >= 0 && b < 100; };
  for (const GlyphRow& row : kRows) {
    SCOPED_TRACE(std::string(row.face) + " " + std::to_string(row.size));
    const int top = row.baselinePx - row.size;
    const int inked = picture.inkedColumns(kRowLeftPx, top, 560, row.baselinePx + row.size / 4, dark);
    EXPECT_GT(inked, row.size * 2);
  }
  // The o of the large rows is a ring: dark left and right of its middle, light inside.
  ASSERT_EQ(rings.size(), 2u);
  for (const Ring& ring : rings) {
    EXPECT_TRUE(dark(picture.brightness(ring.centreX - ring.halfWidth + 4, ring.centreY)));
    EXPECT_TRUE(dark(picture.brightness(ring.centreX + ring.halfWidth - 4, ring.centreY)));
    EXPECT_GT(picture.brightness(ring.centreX, ring.centreY), 200);
  }
  // Nothing is filled outside the letters.
  EXPECT_GT(picture.brightness(550, 350), 250);
  EXPECT_GT(picture.brightness(kRowLeftPx + 2, 100), 250);
}

TEST(LetterMovies, GlyphSpritesShowTheEmbeddedGlyphs) {
  const fs::path movie = scratchFolder() / "glyph-sprites.swf";
  writeGlyphSpriteMovie(movie);
  keepArtifact(movie);
  const fs::path tools = checkingTools();
  if (tools.empty()) GTEST_SKIP() << "QUILLORA_SWFCHECK does not name the installed SWF checking tools";

  const Picture picture = checkedFirstFrame(tools, movie);
  ASSERT_EQ(picture.width, 500u);
  auto coloured = [](int b) { return b >= 0 && b < 160; };
  for (int row : {50, 120}) {
    for (size_t i = 0; i < kWord.size(); ++i) {
      const int centre = 40 + static_cast<int>(i) * 55;
      EXPECT_GT(picture.inkedColumns(centre - 25, row - 30, centre + 25, row + 30, coloured), 2)
          << "row " << row << " letter " << i;
    }
  }
}
