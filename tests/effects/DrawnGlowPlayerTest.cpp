// What the player makes of the effects that draw their own lights, boxes, dots, bursts and
// streaks: documents of "Hi" in white Arial 24 on a 320 x 240 stage at 12 fps, all
// rendered in one batch. In the middle of each effect something is drawn beyond the
// letters' box, the effect's first and last quarters look different, and it ends as
// "[None]" shows the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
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

TEST(DrawnGlowPlayer, GlowsShowAroundTheLettersAndEndAtRest) {
  // Each effect with its length in frames at 12 fps (the letters' lengths, known in a
  // build only).
  const std::vector<std::pair<std::string, int>> effects = {
      {"[None]", 1},      {"Bitmap", 10},    {"Diffuse Light", 24}, {"Diffuse Light 2", 24},
      {"Dot Poof", 50},   {"Dot Trail", 30}, {"Dots", 12},          {"Explode In", 20},
      {"Line Group", 18}, {"Nova", 12},      {"White Streak", 10}};
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const auto& [name, length] : effects) {
    const fs::path path = exportItemMovie(entranceCopy(name), folder, "glow_" + safeName(name));
    ASSERT_FALSE(path.empty()) << name;
    // A quarter, the middle, three quarters (of the first letter) and well past the end.
    jobs.push_back({path, {length / 4 + 1, length / 2 + 1, 3 * length / 4 + 1, length + 20}});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  const RenderedFrame& none = shown[0].frames.at(3);
  const auto noneBox = inkBox(none);
  ASSERT_TRUE(noneBox);
  for (size_t i = 1; i < effects.size(); ++i) {
    SCOPED_TRACE(effects[i].first);
    const auto& frames = shown[i].frames;
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_GE(reachBeyond(frames[1], *noneBox), 3);
    EXPECT_GT(pixelsApart(frames[0], frames[2]), 20);
    EXPECT_LE(pixelsApart(frames[3], none), 20);
  }
}

}  // namespace
