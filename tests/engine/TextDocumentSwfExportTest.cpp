// The document as a movie: the main timeline's order and ids, the text sprite's frames and
// placements, padding, compression and failures, and what the player shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/DocumentExportFixture.h"
#include "foundation/ui/FontFace.h"
#include FT_BBOX_H
#include "foundation/util/CodePage.h"
#include "support/CodePageInUse.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

int mainTimelineShowFrames(const ReadMovie& movie) {
  int count = 0;
  for (const auto& tag : movie.tags) count += tag->tagCode() == TagCode::ShowFrame ? 1 : 0;
  return count;
}

}  // namespace

TEST(DocumentSwfExport, OneItemGivesTheMainTimelineInOrderAndShowsTheTextWhereItStands) {
  DocumentExport fixture;
  fixture.addItem("Hi", 40, 30, 48, 0x0000FF);
  const fs::path path = fixture.exportMovie("hi");

  ReadMovie movie(path);
  // Ids start at 1 and none is skipped: fonts first, then the text sprite, then the item.
  std::set<uint16_t> ids;
  for (const auto& tag : movie.tags) {
    if (const auto* character = dynamic_cast<const SwfCharacterTag*>(tag.get()))
      ids.insert(character->getId());
  }
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), ids.size());
  const DefineSpriteTag* text = textSprite(movie);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getId(), 2);  // right after the one font
  ASSERT_FALSE(movie.tags.empty());
  EXPECT_EQ(movie.tags.back()->tagCode(), TagCode::End);

  if (const auto names = independentTagNames(path)) {
    // Letter clip (text field and its clip), the effect's clip, the item sprite, then the
    // text sprite and its one placement, and the stop frame.
    EXPECT_EQ(*names, (std::vector<std::string>{"SetBackgroundColor", "DefineFont2", "DefineEditText",
                                                "DefineSprite", "DefineSprite", "DefineSprite",
                                                "DefineSprite", "PlaceObject2", "DoAction", "ShowFrame"}));
  }

  // Frame 12 of the player: both letters are out ("[None]" shows them a unit delay apart).
  const auto frames = renderFrames(path, "12", 1);
  if (frames.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const RenderedFrame& frame = frames[0];
  const PixelBox red = boxOf(frame, reddish);
  ASSERT_FALSE(red.empty());
  // "Hi" in 48-pixel Liberation Sans: the capital's top below the item's y by the font's
  // internal leading, its stem at the item's x, about 35 pixels of cap height and 42 of width.
  EXPECT_GE(red.left, 40);
  EXPECT_LE(red.left, 48);
  EXPECT_GE(red.top, 30);
  EXPECT_LE(red.top, 45);
  EXPECT_NEAR(red.height(), 35, 4);
  EXPECT_NEAR(red.width(), 42, 6);
  // Full colour inside the H's left stem, the background around the text.
  EXPECT_EQ(
      frame.rgbAt(static_cast<uint32_t>(red.left + 2), static_cast<uint32_t>(red.top + red.height() / 2)),
      0xFF0000);
  EXPECT_EQ(frame.rgbAt(10, 10), 0x204080);
  EXPECT_EQ(frame.rgbAt(300, 150), 0x204080);
}

TEST(DocumentSwfExport, ItemsStartAtTheFrameOfTheirStartTimeUnlessExportedAlone) {
  struct Case {
    const char* name;
    uint32_t startMs;
    int32_t itemIndex;
    int expectedFrame;
  };
  const Case cases[] = {
      {"start-2500", 2500, -1, 30},  // 12 x 2.5
      {"start-2540", 2540, -1, 30},  // 30.48 rounds down
      {"start-2542", 2542, -1, 31},  // 30.504 rounds up
      {"alone-start-3000", 3000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setFps(12.0f));
    ASSERT_TRUE(fixture.addItem("Go").setStartTime(c.startMs));
    ReadMovie movie(fixture.exportMovie(c.name, c.itemIndex));
    const DefineSpriteTag* text = textSprite(movie);
    ASSERT_NE(text, nullptr);
    const ItemPlacement placed = itemPlacement(*text, "FX_0");
    ASSERT_NE(placed.tag, nullptr);
    EXPECT_EQ(placed.frame, c.expectedFrame);
    EXPECT_EQ(placed.tag->depth, 1);
    // The restart script follows the placement in the same frame.
    const auto tags = framedTags(*text);
    const auto at =
        std::find_if(tags.begin(), tags.end(), [&](const FrameTag& t) { return t.tag == placed.tag; });
    ASSERT_NE(at + 1, tags.end());
    EXPECT_EQ((at + 1)->frame, c.expectedFrame);
    EXPECT_EQ((at + 1)->tag->tagCode(), TagCode::DoAction);
  }
}

TEST(DocumentSwfExport, PaddingMakesTheMainTimelineAsLongAsTheText) {
  struct Case {
    const char* name;
    bool pad;
    uint32_t flags;
    bool padded;
    int stageWidth;
  };
  const Case cases[] = {
      {"unpadded", false, 0, false, 320},
      {"padded", true, 0, true, 320},
      {"for-publishing", false, TextDocument::kExportForPublishing, true, 640},  // minimum stage too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    fixture.document.setPadMainTimeline(c.pad);
    ASSERT_TRUE(fixture.addItem("Pad").setStartTime(2000));
    const fs::path path = fixture.exportMovie(c.name, -1, c.flags);
    ReadMovie movie(path);
    const DefineSpriteTag* text = textSprite(movie);
    ASSERT_NE(text, nullptr);
    ASSERT_GT(text->frameCount(), 24);
    EXPECT_EQ(mainTimelineShowFrames(movie), c.padded ? text->frameCount() : 1);
    // The stop stands in the last frame, after the padding.
    const size_t n = movie.tags.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(movie.tags[n - 3]->tagCode(), TagCode::DoAction);
    SwfReader header;
    ASSERT_TRUE(header.openFile(PathString(path.string()), true, 0, false));
    EXPECT_EQ(header.header().frameSize.xmax / 20, c.stageWidth);
    EXPECT_EQ(header.header().frameCount, c.padded ? text->frameCount() : 1);
  }
}

TEST(DocumentSwfExport, CompressedMovieStartsWithCwsPlaysAndLeavesNoTemporaryFile) {
  DocumentExport fixture;
  fixture.document.setCompress(true);
  fixture.addItem("Zip");
  const fs::path path = fixture.exportMovie("compressed");

  const std::vector<uint8_t> bytes = readFileBytes(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "CWS");
  EXPECT_EQ(bytes[3], 6);  // players refuse compressed movies below version 6
  EXPECT_EQ(filesIn(tempSubfolder().str()), std::vector<std::string>{});
  EXPECT_EQ(filesIn(path.parent_path()), std::vector<std::string>{"compressed.swf"});

  ReadMovie movie(path);
  ASSERT_NE(textSprite(movie), nullptr);
  EXPECT_TRUE(independentTagNames(path).has_value() || !swfCheckTools());
  const auto frames = renderFrames(path, "12", 1);
  if (frames.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_FALSE(boxOf(frames[0], reddish).empty());
}

TEST(DocumentSwfExport, AFailedExportReportsItAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    bool compress;
    bool targetIsFolder;
  };
  const Case cases[] = {
      {"missing folder", false, false},
      {"missing folder, compressed", true, false},
      {"folder as target", false, true},
      {"folder as target, compressed", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    fixture.document.setCompress(c.compress);
    fixture.addItem("No");
    const fs::path folder = scratchFolder();
    const fs::path target = c.targetIsFolder ? folder / "movie.swf" : folder / "missing" / "movie.swf";
    if (c.targetIsFolder) fs::create_directory(target);
    EXPECT_FALSE(fixture.document.exportSwf(PathString(target.string()), -1, 0));
    EXPECT_EQ(filesIn(folder),
              c.targetIsFolder ? std::vector<std::string>{"movie.swf"} : std::vector<std::string>{});
    if (c.targetIsFolder) {
      EXPECT_TRUE(fs::is_directory(target));
    }
    EXPECT_EQ(filesIn(tempSubfolder().str()), std::vector<std::string>{});
  }
}

TEST(DocumentSwfExport, EmptyDocumentGivesAValidMovieWithAnEmptyTextSprite) {
  // The background kind is kept for the project only: a gradient kind draws nothing more
  // than the background colour.
  const struct {
    const char* name;
    int32_t backgroundType;
  } cases[] = {
      {"empty", TextDocument::kBackgroundNone},
      {"empty-linear-gradient", TextDocument::kBackgroundLinearGradient},
      {"empty-radial-gradient", TextDocument::kBackgroundRadialGradient},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentExport fixture;
    fixture.document.setBackgroundType(c.backgroundType);
    const fs::path path = fixture.exportMovie(c.name);
    ReadMovie movie(path);
    const DefineSpriteTag* text = textSprite(movie);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getId(), 1);
    EXPECT_TRUE(itemPlacement(*text, "FX_0").tag == nullptr);
    if (const auto names = independentTagNames(path)) {
      EXPECT_EQ(*names, (std::vector<std::string>{"SetBackgroundColor", "DefineSprite", "PlaceObject2",
                                                  "DoAction", "ShowFrame"}));
    }
  }
}

TEST(DocumentSwfExport, ScaledAndRotatedItemKeepsItsShape) {
  // The same text upright and turned by 90 degrees at twice its width: turned, it must be
  // as wide as the upright one is high and twice as high as that one is wide.
  DocumentExport upright;
  upright.addItem("Hi", 40, 30);
  const auto plain = renderFrames(upright.exportMovie("upright"), "12", 1);
  if (plain.empty()) GTEST_SKIP() << "the SWF checking tools are not installed";

  DocumentExport turned;
  TextItem& item = turned.addItem("Hi", 200, 10);
  item.setRotation(90);
  item.setScaleX(200);
  const auto rotated = renderFrames(turned.exportMovie("turned"), "12", 1);
  ASSERT_EQ(rotated.size(), 1u);

  const PixelBox before = boxOf(plain[0], reddish);
  const PixelBox after = boxOf(rotated[0], reddish);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  EXPECT_NEAR(after.width(), before.height(), 3);
  EXPECT_NEAR(after.height(), 2 * before.width(), 5);
  // Turned clockwise about the item's origin: the text runs down from it, to its left.
  EXPECT_LE(after.right, 200);
  EXPECT_GE(after.top, 10);
}

namespace {

// A face that has the code page's script: DejaVu Sans has every one but Thai.
const char* faceOfCodePage(uint16_t number) {
  return number == 874 ? "Loma" : "DejaVu Sans";
}

// A letter the code page defines from 0x80 up, and the box of its outline in the face in
// font units, as FreeType reads the font file (empty when the face does not draw it).
struct CodePageLetter {
  uint8_t byte;
  FT_BBox box{};
  bool drawn = false;
};

// The code page's letters (its undefined bytes left out). Asked with the code page in use.
std::vector<CodePageLetter> lettersOfCodePage(const CodePage& page, const FontFace& face) {
  std::vector<CodePageLetter> letters;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char16_t unicode = page.toUnicode(static_cast<uint8_t>(byte));
    // Undefined: U+FFFD, or in 0x80-0x9F the control code of the byte's value.
    if (unicode == 0xFFFD || (byte < 0xA0 && unicode == byte)) continue;
    CodePageLetter letter{static_cast<uint8_t>(byte)};
    const unsigned glyph = face.glyphIndex(letter.byte);
    if (glyph != 0 && FT_Load_Glyph(face.face(), glyph, FT_LOAD_NO_SCALE) == 0 &&
        face.face()->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face.face()->glyph->outline.n_contours > 0) {
      letter.drawn = FT_Outline_Get_BBox(&face.face()->glyph->outline, &letter.box) == 0;
    }
    letters.push_back(letter);
  }
  return letters;
}

std::vector<uint16_t> codePageNumbers() {
  std::vector<uint16_t> numbers;
  for (const CodePage& page : CodePage::all()) numbers.push_back(page.number());
  return numbers;
}

class DocumentSwfExportOfCodePage : public testing::TestWithParam<uint16_t> {};

}  // namespace

// Every letter the code page defines from 0x80 up, each an item of its own in a cell of a
// grid, shown as dynamic text set by actions ("[None]": letter clips) and as static glyph
// text ("Slide Up"), in an uncompressed (version 5) and a compressed (version 6) movie. A
// version-5 movie's text is the code page's bytes, which the player reads as Western
// whatever the code page before it looks a letter up in the font: every letter the face
// draws is drawn in both versions, and the two pictures are the same. Combining marks
// (Hebrew points, Arabic harakat, Vietnamese tones, Thai vowels) have no advance and may
// draw left of their origin: each letter stands a little inside its cell.
TEST_P(DocumentSwfExportOfCodePage, EveryLetterOfTheCodePageIsDrawnInEitherVersionAndKindOfText) {
  const CodePageInUse inUse(GetParam());
  const CodePage& page = codePage();
  ASSERT_EQ(page.number(), GetParam());
  const char* faceName = faceOfCodePage(page.number());
  const auto face = FontFace::resolve(faceName, 0, false);
  ASSERT_TRUE(face.has_value());
  ASSERT_EQ(face->face->familyName(), faceName) << "the test fonts lack the face";
  const std::vector<CodePageLetter> letters = lettersOfCodePage(page, *face->face);
  // Without the script's face nothing would be drawn and nothing asked of the movie.
  const auto drawn = std::count_if(letters.begin(), letters.end(), [](const auto& l) { return l.drawn; });
  ASSERT_GE(drawn, 90) << letters.size() << " letters";

  constexpr int kColumns = 12, kRows = 11, kCellWidth = 64, kCellHeight = 64, kLeft = 10, kTop = 10;
  constexpr int kInsetX = 20, kInsetY = 16, kSize = 28;
  ASSERT_LE(letters.size(), static_cast<size_t>(kColumns * kRows));
  const auto cellOf = [&](size_t i) {
    return std::make_pair(kLeft + static_cast<int>(i % kColumns) * kCellWidth,
                          kTop + static_cast<int>(i / kColumns) * kCellHeight);
  };
  struct Movie {
    std::string effect;
    bool compressed;
    fs::path path;
    int frame = 0;
  };
  std::vector<Movie> movies;
  double pixelsPerUnit = 0;
  const fs::path folder = scratchFolder();
  for (const char* effect : {"[None]", "Slide Up"}) {
    for (const bool compressed : {false, true}) {
      DocumentExport fixture;
      ASSERT_TRUE(
          fixture.document.setMovieSize(kLeft * 2 + kColumns * kCellWidth, kTop * 2 + kRows * kCellHeight));
      for (size_t i = 0; i < letters.size(); ++i) {
        const auto [x, y] = cellOf(i);
        TextItem& item = fixture.addItem(std::string(1, static_cast<char>(letters[i].byte)), x + kInsetX,
                                         y + kInsetY, kSize);
        ASSERT_TRUE(item.font().font.setFaceName(faceName));
        item.setEffect(EffectRegistry::instance().findEntrance(effect)->clone());
        pixelsPerUnit =
            static_cast<double>(item.font().font.pixelsPerEm()) / face->face->metrics().unitsPerEm;
      }
      fixture.document.setCompress(compressed);
      Movie movie{effect, compressed,
                  folder / (std::string(effect == std::string("[None]") ? "none" : "slide") +
                            (compressed ? "-6.swf" : "-5.swf"))};
      ASSERT_TRUE(fixture.document.exportSwf(PathString(movie.path.string()), -1, 0));
      // The artifacts are checked by the independent parser, which reads the strings of
      // actions as UTF-8: a version-5 movie's letters set by actions are not.
      if (compressed || effect != std::string("[None]")) keepArtifact(movie.path, movie.path.stem().string());
      const DefineSpriteTag* text = textSprite(ReadMovie(movie.path));
      ASSERT_NE(text, nullptr);
      // The player's frames count from 1: the one after the text sprite's last.
      movie.frame = text->frameCount() + 1;
      movies.push_back(movie);
    }
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<PlayJob> jobs;
  for (const Movie& movie : movies) jobs.push_back({movie.path, movie.frame, {movie.frame}});
  const std::vector<TraceResult> played = playMovies(jobs);

  std::vector<RenderedFrame> pictures;
  for (size_t m = 0; m < movies.size(); ++m) {
    SCOPED_TRACE(movies[m].path.filename().string());
    ASSERT_TRUE(played[m].strict) << played[m].errors;
    keepArtifact(played[m].pictures[0], movies[m].path.stem().string() + "-frame");
    pictures.push_back(decodeFrame(played[m].pictures[0]));
    const RenderedFrame& frame = pictures.back();
    ASSERT_GT(frame.width, 0u);
    const std::array<int, 3> background = frame.at(0, 0);
    for (size_t i = 0; i < letters.size(); ++i) {
      if (!letters[i].drawn) continue;
      const auto [x, y] = cellOf(i);
      PixelBox ink;
      for (int py = y; py < y + kCellHeight; ++py) {
        for (int px = x; px < x + kCellWidth; ++px) {
          const auto rgb = frame.at(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
          const int apart = std::abs(rgb[0] - background[0]) + std::abs(rgb[1] - background[1]) +
                            std::abs(rgb[2] - background[2]);
          if (apart < 96) continue;
          ink.left = std::min(ink.left, px), ink.right = std::max(ink.right, px);
          ink.top = std::min(ink.top, py), ink.bottom = std::max(ink.bottom, py);
        }
      }
      const CodePageLetter& letter = letters[i];
      char name[32];
      std::snprintf(name, sizeof name, "U+%04X (byte %02X)",
                    static_cast<unsigned>(page.toUnicode(letter.byte)), static_cast<unsigned>(letter.byte));
      SCOPED_TRACE(name);
      EXPECT_FALSE(ink.empty()) << "no pixel of the letter";
      if (ink.empty()) continue;
      // The letter's own glyph, not another's: the ink is as wide and as high as its outline.
      EXPECT_NEAR(ink.width(), (letter.box.xMax - letter.box.xMin) * pixelsPerUnit, 3);
      EXPECT_NEAR(ink.height(), (letter.box.yMax - letter.box.yMin) * pixelsPerUnit, 3);
    }
  }
  // Version 5 against version 6, for each kind of text.
  for (size_t m = 0; m + 1 < movies.size(); m += 2) {
    SCOPED_TRACE(movies[m].effect);
    EXPECT_EQ(pictures[m].width, pictures[m + 1].width);
    EXPECT_TRUE(pictures[m].rgb == pictures[m + 1].rgb)
        << "the version-5 picture differs from the version-6 one";
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, DocumentSwfExportOfCodePage, testing::ValuesIn(codePageNumbers()),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                           return "cp" + std::to_string(info.param);
                         });
