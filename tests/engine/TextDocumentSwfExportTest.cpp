// The document as a movie: the main timeline's order and ids, the text sprite's frames and
// placements, padding, compression and failures, and what the player shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/DocumentExportFixture.h"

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

// The letters of the code page whose Unicode codes are not their bytes (0x80-0x9F: the euro
// sign, dashes, quotes and the like), each an item of its own in a grid, shown as dynamic
// text set by actions ("[None]": letter clips) and as static glyph text ("Slide Up"), in an
// uncompressed (version 5) and a compressed (version 6) movie. A version-5 movie's text is
// the code page's bytes, which the player turns into Unicode before it looks a letter up in
// the font: every letter is drawn in both versions, and the two pictures are the same.
TEST(DocumentSwfExport, EveryLetterOfTheCodePageIsDrawnInEitherVersionAndKindOfText) {
  const std::string letters =
      "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C"
      "\x9E\x9F";
  ASSERT_EQ(letters.size(), 27u);
  constexpr int kColumns = 9, kCellWidth = 40, kCellHeight = 50, kLeft = 10, kTop = 10;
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
  const fs::path folder = scratchFolder();
  for (const char* effect : {"[None]", "Slide Up"}) {
    for (const bool compressed : {false, true}) {
      DocumentExport fixture;
      ASSERT_TRUE(
          fixture.document.setMovieSize(kLeft * 2 + kColumns * kCellWidth, kTop * 2 + 3 * kCellHeight));
      for (size_t i = 0; i < letters.size(); ++i) {
        const auto [x, y] = cellOf(i);
        fixture.addItem(std::string(1, letters[i]), x, y, 32)
            .setEffect(EffectRegistry::instance().findEntrance(effect)->clone());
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
      const auto [x, y] = cellOf(i);
      int ink = 0;
      for (int py = y; py < y + kCellHeight; ++py) {
        for (int px = x; px < x + kCellWidth; ++px) {
          const auto rgb = frame.at(static_cast<uint32_t>(px), static_cast<uint32_t>(py));
          const int apart = std::abs(rgb[0] - background[0]) + std::abs(rgb[1] - background[1]) +
                            std::abs(rgb[2] - background[2]);
          if (apart >= 96) ++ink;
        }
      }
      EXPECT_GT(ink, 0) << "no pixel of the letter " << i << " (byte " << std::hex
                        << static_cast<int>(static_cast<uint8_t>(letters[i])) << ")";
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
