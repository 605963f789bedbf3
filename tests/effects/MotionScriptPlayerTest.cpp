// What the player makes of the path, drift and whole-text entrances: documents on a
// 320 x 240 stage at 12 fps, all rendered in one batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"
#include "effects/bounce_motion_stretch/CrissCrossEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/ItemBuildFixture.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "swf/actions/ActionScriptBuilder.h"
#include "swf/actions/SimpleActions.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The ink box of the columns from x0 up to x1.
std::optional<std::array<int, 4>> inkBoxIn(const RenderedFrame& frame, int x0, int x1) {
  std::optional<std::array<int, 4>> box;
  forEachInkPixel(frame, [&](int px, int py, const std::array<int, 3>&) {
    if (px < x0 || px >= x1) return;
    if (!box) box = std::array<int, 4>{px, py, px + 1, py + 1};
    *box = {std::min((*box)[0], px), std::min((*box)[1], py), std::max((*box)[2], px + 1),
            std::max((*box)[3], py + 1)};
  });
  return box;
}

struct Movie {
  std::string name;
  std::string effect;
  std::string text = "Hi";
  int size = 24;
  std::vector<int> frames;
  int x = 120;
};

TEST(MotionScriptPlayer, LinesAndPathsPlayAsBuilt) {
  const std::vector<Movie> movies = {
      {"none", "[None]", "Hi", 24, {60}},
      {"none72", "[None]", "H", 72, {40}},
      {"alternate", "Alternate", "Hi", 24, {13, 60}},
      {"alternate_random", "Alternate Random", "Hi", 24, {60}},
      {"criss_cross", "Criss Cross", "H", 72, {3, 40}},
      {"from_anywhere", "From Anywhere", "Hi", 24, {60}},
      {"collision", "Collision", "Hi", 24, {60}},
      // The copies speed up toward the line: a frame before they meet.
      {"elevator", "Elevator", "Hi", 24, {12, 30}},
      {"silent", "Silent", "Hi", 24, {6, 30}},
      // A left-aligned ticker crosses the whole stage from an item at its left edge.
      {"ticker_left", "Ticker From Left", "Hi", 24, {30, 70}, 0},
      {"ticker_right", "Ticker From Right", "Hi", 24, {30, 70}, 0},
      {"splash_in", "Splash In", "Hi", 24, {14, 60}},
  };
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const Movie& movie : movies) {
    const fs::path path = exportItemMovie(entranceCopy(movie.effect), folder, "motion_" + movie.name,
                                          {.text = movie.text, .x = movie.x, .size = movie.size});
    ASSERT_FALSE(path.empty()) << movie.effect;
    jobs.push_back({path, movie.frames});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  const auto frames = [&](const std::string& name) -> const std::vector<RenderedFrame>& {
    for (size_t i = 0; i < movies.size(); ++i)
      if (movies[i].name == name) return shown[i].frames;
    return shown[0].frames;
  };
  const RenderedFrame& none = frames("none").at(0);
  const auto noneBox = inkBox(none);
  ASSERT_TRUE(noneBox);

  {
    SCOPED_TRACE("Alternate");
    // Halfway through its fall the first letter stands above its place; the second one,
    // half a second behind, still well below its own.
    const auto first = inkBoxIn(frames("alternate").at(0), 0, (*noneBox)[0] + 8);
    const auto second = inkBoxIn(frames("alternate").at(0), (*noneBox)[2] - 4, 320);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_LT((*first)[1], (*noneBox)[1] - 30);
    EXPECT_LT((*first)[3], (*noneBox)[3] - 30);
    EXPECT_GT((*second)[3], (*noneBox)[3] + 30);
    EXPECT_GT((*second)[1], (*noneBox)[1] + 30);
  }
  for (const char* name : {"alternate", "alternate_random", "from_anywhere"}) {
    SCOPED_TRACE(name);
    EXPECT_LE(pixelsApart(frames(name).back(), none), 20);
  }
  {
    SCOPED_TRACE("Splash In at rest");
    // Glyph text inside a line sprite half a pixel off the pixel grid is drawn a little
    // apart from the same glyphs placed directly: the ink stands where "[None]" has it.
    const auto box = inkBox(frames("splash_in").back());
    ASSERT_TRUE(box);
    for (size_t side = 0; side < 4; ++side) EXPECT_NEAR((*box)[side], (*noneBox)[side], 1);
  }
  {
    SCOPED_TRACE("Criss Cross");
    // The trails show the letter: early on the ink reaches further than one letter does.
    const auto letter = inkBox(frames("none72").at(0));
    const auto flying = inkBox(frames("criss_cross").at(0));
    ASSERT_TRUE(letter);
    ASSERT_TRUE(flying);
    EXPECT_GE((*flying)[3] - (*flying)[1], (*letter)[3] - (*letter)[1] + 8);
    EXPECT_GE((*flying)[2] - (*flying)[0], (*letter)[2] - (*letter)[0] + 8);
    EXPECT_LE(pixelsApart(frames("criss_cross").at(1), frames("none72").at(0)), 20);
  }
  {
    SCOPED_TRACE("Collision");
    // The letters drift into their places: short of them by the fraction of a pixel their
    // whole-pixel distance leaves out, and by what the player drops of each step to keep
    // the clip's x in whole twips.
    const auto box = inkBox(frames("collision").at(0));
    ASSERT_TRUE(box);
    EXPECT_LE(std::abs((*box)[0] - (*noneBox)[0]), 1);
    EXPECT_LE(std::abs((*box)[2] - (*noneBox)[2]), 2);
    EXPECT_EQ((*box)[1], (*noneBox)[1]);
    EXPECT_EQ((*box)[3], (*noneBox)[3]);
  }
  for (const char* name : {"elevator", "silent", "ticker_left", "ticker_right"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(inkBox(frames(name).at(0)).has_value());
    EXPECT_FALSE(inkBox(frames(name).at(1)).has_value());
  }
  {
    SCOPED_TRACE("Splash In");
    // One frame after the fade, the line is twice as wide and pushed down.
    const auto splash = inkBox(frames("splash_in").at(0));
    ASSERT_TRUE(splash);
    EXPECT_GT((*splash)[2] - (*splash)[0], ((*noneBox)[2] - (*noneBox)[0]) * 3 / 2);
    EXPECT_GT((*splash)[3], (*noneBox)[3] + 10);
  }
}

// The trails are told the letter when their path starts.
TEST(MotionScriptPlayer, CrissCrossTrailsHoldTheLetter) {
  CrissCrossEffect effect;
  std::vector<std::string> variables;
  for (int k = 1; k <= 3; ++k) variables.push_back("item/ltr_0/trail" + std::to_string(k) + ":dummyletter");
  const fs::path path = itemTraceMovie(effect, "H", variables, scratchFolder() / "criss_trace.swf");
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<TraceResult> traced = traceMovies({path}, 6);
  ASSERT_EQ(traced.size(), 1u);
  ASSERT_EQ(traced[0].exitCode, 0) << traced[0].errors;
  EXPECT_EQ(traced[0].output, "H\nH\nH\n");
}

}  // namespace
