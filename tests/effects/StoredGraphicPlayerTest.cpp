// What the player makes of the effects that show a stored graphic with each letter:
// documents of "Hi" in white Arial 24 on a 320 x 240 stage at 12 fps, all rendered in one
// batch. While the graphic plays it reaches beyond the letters' box; the effect ends as
// "[None]" shows the text; a black ball is dark; without Random Ping both letters' stars
// show.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"
#include "effects/shape_script/BallEffect.h"
#include "effects/shape_script/PingEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kGraphicItemX = 120;
constexpr int kGraphicItemY = 120;

// The brightest channel sum of the ink outside the box.
int brightestOutside(const RenderedFrame& frame, const std::array<int, 4>& box) {
  int brightest = 0;
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>& rgb) {
    if (x >= box[0] && x < box[2] && y >= box[1] && y < box[3]) return;
    brightest = std::max(brightest, rgb[0] + rgb[1] + rgb[2]);
  });
  return brightest;
}

// Ink above the box within the columns from..to.
bool inkAbove(const RenderedFrame& frame, const std::array<int, 4>& box, int from, int to) {
  bool found = false;
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>&) {
    if (y < box[1] && x >= from && x < to) found = true;
  });
  return found;
}

struct Movie {
  std::string name;
  // The frames to look at (player numbering): while the graphic shows, and past the end.
  std::vector<int> frames;
  std::function<void(TextEffect&)> adjust;
  // Whether the graphic surely shows in the first frame: Random Ping may hide a star.
  bool graphicShows = true;
};

}  // namespace

TEST(StoredGraphicPlayer, GraphicsShowAroundTheLettersAndEndAtRest) {
  const std::vector<Movie> movies = {
      {"[None]", {1, 40}, nullptr},
      {"Ball", {6, 40}, nullptr},
      {"Blast", {5, 30}, nullptr},
      {"Fence", {13, 44}, nullptr},
      {"Fire", {6, 45}, nullptr},
      {"Ping", {15, 40}, nullptr, false},
      {"Ball", {6, 40}, [](TextEffect& e) { static_cast<BallEffect&>(e).color = 0; }},
      {"Ping", {18, 40}, [](TextEffect& e) { static_cast<PingEffect&>(e).randomPing = false; }},
  };
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (size_t i = 0; i < movies.size(); ++i) {
    const auto make = [&movie = movies[i]] {
      auto effect = entranceCopy(movie.name)();
      if (effect != nullptr && movie.adjust) movie.adjust(*effect);
      return effect;
    };
    const fs::path path =
        exportItemMovie(make, folder, "graphic_" + std::to_string(i) + "_" + safeName(movies[i].name),
                        {.x = kGraphicItemX, .y = kGraphicItemY});
    ASSERT_FALSE(path.empty()) << movies[i].name;
    jobs.push_back({path, movies[i].frames});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  const RenderedFrame& none = shown[0].frames.at(1);
  const auto box = inkBox(none);
  ASSERT_TRUE(box);
  for (size_t i = 1; i < movies.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + " " + movies[i].name);
    const auto& frames = shown[i].frames;
    ASSERT_EQ(frames.size(), 2u);
    if (movies[i].graphicShows) {
      EXPECT_GE(reachBeyond(frames[0], *box), 3);
    }
    EXPECT_LE(pixelsApart(frames[1], none), 20);
  }
  // The white ball is bright, the black one dark.
  EXPECT_GT(brightestOutside(shown[1].frames[0], *box), 500);
  EXPECT_LT(brightestOutside(shown[6].frames[0], *box), 200);
  // Both letters have played their stars in frame 18: the first shrinking, the second growing.
  const int middle = ((*box)[0] + (*box)[2]) / 2;
  EXPECT_TRUE(inkAbove(shown[7].frames[0], *box, (*box)[0] - 20, middle));
  EXPECT_TRUE(inkAbove(shown[7].frames[0], *box, middle, (*box)[2] + 20));
}
