// What the player makes of the cyber effects: twenty letters, one a line, all starting at
// once. "Cyber Boxes" with a travel of 50 pixels: while the letters are still hidden each
// line shows its square on the side it came from, and with twenty tosses both sides show
// (a false alarm once in 2^19 runs). "Cyber Talk" shows white dots first and the letters
// once the glyphs are gone. Each effect ends as "[None]" shows its text. A movie that sends
// eight glyph clips, ten times enlarged, to their frames 1 to 8 shows each frame's own
// dots only: a jump runs the frames before its target, whose dots must not stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/turn_glow/CyberBoxesEffect.h"
#include "effects/turn_glow/CyberTalkEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kColumnX = 140;

// The mean x of the ink of each band of rows that holds ink, bands split where a row has none.
std::vector<double> bandCentres(const RenderedFrame& frame) {
  std::map<int, std::pair<double, int>> rows;
  forEachInkPixel(frame, [&rows](int x, int y, const std::array<int, 3>&) {
    rows[y].first += x;
    ++rows[y].second;
  });
  std::vector<double> centres;
  int last = -10;
  double sum = 0;
  int count = 0;
  for (const auto& [y, ink] : rows) {
    if (y > last + 1 && count > 0) {
      centres.push_back(sum / count);
      sum = 0;
      count = 0;
    }
    sum += ink.first;
    count += ink.second;
    last = y;
  }
  if (count > 0) centres.push_back(sum / count);
  return centres;
}

// The glyph clip's cells: 130 pixels apart, four to a row.
constexpr int kGlyphCell = 130;
constexpr int kGlyphEnlarged = 10;

// A movie whose first frame places the glyph clip of a "Cyber Talk" build eight times,
// enlarged, and sends the k-th copy to frame k; its second frame stops.
fs::path writeGlyphFramesMovie(const fs::path& path) {
  ItemFixture item("Hi");
  CyberTalkEffect effect;
  SwfFileWriter movie;
  movie.setHeader(4 * kGlyphCell * 20, 2 * kGlyphCell * 20, 12, 6);
  EXPECT_TRUE(movie.open(PathString(path.string()), true));
  movie.addTag(std::make_unique<SetBackgroundColorTag>(0, 0, 0));
  uint16_t counter = 0;
  uint16_t depth = 0;
  item.fonts.resetWrittenFlags();
  item.fonts.buildFontTags(&movie, counter);
  EXPECT_NE(effect.buildSwfItem(item.item, item.source, movie, counter, depth), 0);
  EXPECT_NE(effect.glyphClipId, 0);
  ActionScriptBuilder jumps;
  for (int k = 0; k < CyberTalkEffect::kGlyphFrames; ++k) {
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(effect.glyphClipId);
    place->depth = static_cast<uint16_t>(10 + k);
    place->hasName = true;
    place->name = "g" + std::to_string(k);
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->hasScale = true;
    matrix->scaleX = matrix->scaleY = kGlyphEnlarged << 16;
    // The grid spans -60 to 120 twips around the origin: its middle is 30 twips right and down.
    matrix->translateX = ((k % 4) * kGlyphCell + kGlyphCell / 2) * 20 - 30 * kGlyphEnlarged;
    matrix->translateY = ((k / 4) * kGlyphCell + kGlyphCell / 2) * 20 - 30 * kGlyphEnlarged;
    place->setMatrix(std::move(matrix));
    movie.addTag(std::move(place));
    jumps.setTarget("g" + std::to_string(k))
        .push({ActionScriptBuilder::num(k + 1)})
        .gotoFrame2(false)
        .setTarget("");
  }
  movie.addTag(jumps.take());
  movie.addTag(std::make_unique<ShowFrameTag>());
  auto stop = std::make_unique<DoActionTag>();
  stop->addAction(std::make_unique<ActionStop>());
  movie.addTag(std::move(stop));
  movie.addTag(std::make_unique<ShowFrameTag>());
  movie.addTag(std::make_unique<EndTag>());
  EXPECT_GT(movie.close(), 0u);
  return path;
}

// Pixels of the cell that are near white.
int whiteIn(const RenderedFrame& frame, int cell) {
  const int left = (cell % 4) * kGlyphCell;
  const int top = (cell / 4) * kGlyphCell;
  int count = 0;
  for (int y = top; y < top + kGlyphCell && y < static_cast<int>(frame.height); ++y)
    for (int x = left; x < left + kGlyphCell && x < static_cast<int>(frame.width); ++x) {
      const auto rgb = frame.at(x, y);
      if (rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200) ++count;
    }
  return count;
}

struct CyberMovieJob {
  std::string name;
  std::vector<int> frames;
  std::function<void(TextEffect&)> adjust;
};

}  // namespace

TEST(CyberPlayer, SquaresFromBothSidesDotsBeforeTheLettersAndAllEndAtRest) {
  std::string column;
  for (int i = 0; i < 20; ++i) column += i == 0 ? "H" : "\nH";
  const std::vector<CyberMovieJob> movies = {
      {"[None]", {60}, [](TextEffect& e) { e.applyDelayMs = 0; }},
      {"Cyber Boxes",
       {4, 60},
       [](TextEffect& e) {
         static_cast<CyberBoxesEffect&>(e).distance = 50;
         e.applyDelayMs = 0;
       }},
      {"Cyber Talk", {2, 14, 60}, [](TextEffect& e) { e.applyDelayMs = 0; }},
  };
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (size_t i = 0; i < movies.size(); ++i) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 700));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem(column, kColumnX, 20, 12, 0xFFFFFF);
    ASSERT_TRUE(item.setLeading(20));
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(movies[i].name);
    ASSERT_NE(prototype, nullptr) << movies[i].name;
    auto effect = prototype->clone();
    if (movies[i].adjust) movies[i].adjust(*effect);
    item.setEffect(std::move(effect));
    std::string stem = "cyber_" + std::to_string(i) + "_" + movies[i].name;
    for (char& c : stem)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const fs::path path = folder / (stem + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, stem);
    jobs.push_back({path, movies[i].frames});
  }
  jobs.push_back({writeGlyphFramesMovie(folder / "cyber_glyph_frames.swf"), {2}});
  keepArtifact(jobs.back().movie, "cyber_glyph_frames");
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<fs::path> paths;
  for (const BatchJob& job : jobs) paths.push_back(job.movie);
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  for (size_t i = 0; i < shown.size(); ++i) ASSERT_TRUE(shown[i].ok) << shown[i].failure;
  const RenderedFrame& none = shown[0].frames.at(0);
  const auto letters = inkBoxOf(none);
  ASSERT_TRUE(letters);

  // The letters are hidden; each square stands a third of the way in, 33 pixels off.
  const std::vector<double> squares = bandCentres(shown[1].frames.at(0));
  const bool fromLeft =
      std::any_of(squares.begin(), squares.end(), [&](double x) { return x < letters->centreX() - 20; });
  const bool fromRight =
      std::any_of(squares.begin(), squares.end(), [&](double x) { return x > letters->centreX() + 20; });
  EXPECT_TRUE(fromLeft && fromRight) << "squares at " << ::testing::PrintToString(squares);
  EXPECT_TRUE(std::none_of(squares.begin(), squares.end(), [&](double x) {
    return std::abs(x - letters->centreX()) < 20;
  })) << "a letter shows before its square has arrived";
  EXPECT_LE(pixelsApart(shown[1].frames.at(1), none), 20);

  // The dots are white and stand where the letters will; the letters replace them.
  const RenderedFrame& dots = shown[2].frames.at(0);
  EXPECT_GE(brightest(dots), 600);
  EXPECT_LE(reachBeyond(dots, {letters->left, letters->top, letters->right, letters->bottom}), 4);
  EXPECT_GT(pixelsApart(dots, none), 20);
  EXPECT_LE(pixelsApart(shown[2].frames.at(1), none), 20);
  EXPECT_LE(pixelsApart(shown[2].frames.at(2), none), 20);

  // A dot is 40 twips square, 400 pixels enlarged ten times.
  const int dotCounts[] = {4, 3, 3, 1, 7, 6, 6, 5};
  const RenderedFrame& glyphs = shown[3].frames.at(0);
  for (int k = 0; k < CyberTalkEffect::kGlyphFrames; ++k)
    EXPECT_NEAR(whiteIn(glyphs, k) / 400.0, dotCounts[k], 0.4) << "frame " << k + 1;
}
