// What the player makes of the effects that tint their letters or draw their own shapes and
// copies: documents of "Hi" in white Arial 24 on a 320 x 240 stage at 12 fps, all rendered
// in one batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Ink pixels whose channels differ by 100 or more: coloured, not white or grey.
int colouredPixels(const RenderedFrame& frame) {
  int count = 0;
  forEachInkPixel(frame, [&count](int, int, const std::array<int, 3>& rgb) {
    if (*std::max_element(rgb.begin(), rgb.end()) - *std::min_element(rgb.begin(), rgb.end()) >= 100) ++count;
  });
  return count;
}

struct Case {
  std::string name;
  // The first letter's length in frames at 12 fps.
  int length;
  // Whether the middle shows coloured letters, and ink beyond the letters' box.
  bool tinted;
  bool drawsBeyond;
  // Whether the letters end as "[None]" shows them; the others keep a copy on, and those
  // that loop keep changing.
  bool endsAsNone = true;
  bool loops = false;
  // Glyph letters have edges of their own: they end where "[None]" shows the text, to 2 px.
  bool glyphs = false;
};

TEST(TintAndShapePlayer, EffectsShowTheirColoursAndShapesAndEndAtRest) {
  const std::vector<Case> cases = {
      {"[None]", 1, false, false},
      {"Rainbow", 60, true, false},
      {"Rainbow Random", 12, true, false},
      {"Turning Squares", 12, false, true},
      {"Heart Beat", 12, false, false, false, true},
      {"Mirror", 1, false, true, false},
      {"X Line", 24, false, true, true, false, true},
  };
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const Case& c : cases) {
    const fs::path path = exportItemMovie(entranceCopy(c.name), folder, "tint_shape_" + safeName(c.name));
    ASSERT_FALSE(path.empty()) << c.name;
    // A quarter and the middle of the first letter, well past the end, and a few frames
    // later.
    jobs.push_back({path, {c.length / 4 + 1, c.length / 2 + 1, c.length + 40, c.length + 45}});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  const RenderedFrame& none = shown[0].frames.at(2);
  const auto noneBox = inkBox(none);
  ASSERT_TRUE(noneBox);
  EXPECT_EQ(colouredPixels(none), 0);
  for (size_t i = 1; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto& frames = shown[i].frames;
    ASSERT_EQ(frames.size(), 4u);
    if (c.tinted) {
      EXPECT_GT(colouredPixels(frames[1]), 20);
    }
    if (c.drawsBeyond) {
      EXPECT_GE(reachBeyond(frames[0], *noneBox), 10);
    }
    EXPECT_EQ(colouredPixels(frames[2]), 0);
    if (c.glyphs) {
      const auto box = inkBox(frames[2]);
      ASSERT_TRUE(box);
      for (size_t side = 0; side < 4; ++side) EXPECT_NEAR((*box)[side], (*noneBox)[side], 2);
      continue;
    }
    if (c.endsAsNone) {
      EXPECT_LE(pixelsApart(frames[2], none), 20);
      continue;
    }
    // The letters stay where "[None]" shows them, with their copy.
    EXPECT_GT(pixelsApart(frames[2], none), 20);
    const auto box = inkBox(frames[2]);
    ASSERT_TRUE(box);
    EXPECT_LE((*box)[0], (*noneBox)[0] + 2);
    EXPECT_EQ(pixelsApart(frames[2], frames[3]) > 20, c.loops);
  }
}

}  // namespace
