// The first frame of an exported movie whose item leaves with an exit effect shows what
// the project shows at time 0, as the same movie without the exit does: the background
// and the item, never the player's empty page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"
#include "engine/EffectRegistry.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The entrance of the name, leaving with the exit of the name ("" for none).
std::function<std::unique_ptr<TextEffect>()> leavingWith(const std::string& entrance,
                                                         const std::string& exit) {
  return [entrance, exit]() -> std::unique_ptr<TextEffect> {
    std::unique_ptr<TextEffect> effect = entranceCopy(entrance)();
    if (!effect || exit.empty()) return effect;
    for (const auto& prototype : EffectRegistry::instance().exitEffects())
      if (prototype->name == exit) effect->outEffect = prototype->clone();
    EXPECT_NE(effect->outEffect, nullptr) << exit;
    return effect;
  };
}

TEST(ExitFirstFrame, FrameOneShowsTheItemAsWithoutAnExit) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  const fs::path folder = scratchFolder();
  const std::vector<std::string> entrances = {"[None]", "Fade In"};
  const std::vector<std::string> exits = {"", "Spin Out", "Fade Out", "Blow Out"};
  std::vector<BatchJob> jobs;
  std::vector<std::string> names;
  for (const std::string& entrance : entrances) {
    for (const std::string& exit : exits) {
      const std::string stem = "ExitFirstFrame_" + entrance + "_" + (exit.empty() ? "none" : exit);
      const fs::path movie = exportItemMovie(leavingWith(entrance, exit), folder, stem);
      ASSERT_FALSE(movie.empty()) << stem;
      jobs.push_back({movie, {1, 2}});
      names.push_back(stem);
    }
  }
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  for (size_t e = 0; e < entrances.size(); ++e) {
    const BatchResult& plain = shown[e * exits.size()];
    ASSERT_TRUE(plain.ok) << plain.failure;
    for (size_t x = 1; x < exits.size(); ++x) {
      const size_t i = e * exits.size() + x;
      SCOPED_TRACE(names[i]);
      ASSERT_TRUE(shown[i].ok) << shown[i].failure;
      for (size_t f = 0; f < 2; ++f) {
        const RenderedFrame& frame = shown[i].frames[f];
        // The movie's black background, not the page behind the player.
        const auto corner = frame.at(0, 0);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 60) << "frame " << f + 1;
        EXPECT_EQ(pixelsApart(frame, plain.frames[f]), 0) << "frame " << f + 1;
      }
    }
  }
}

}  // namespace
