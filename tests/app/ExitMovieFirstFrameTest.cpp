// The first frame of an exported movie whose item leaves with an exit effect shows what
// the project shows at time 0, as the same movie without the exit does: the background
// and the item, not a frame of background alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"

using namespace quillora;

namespace {

// The exit of the name from the registry, or null.
std::unique_ptr<TextEffect> exitCopy(const std::string& name) {
  for (const auto& prototype : EffectRegistry::instance().exitEffects())
    if (prototype->name == name) return prototype->clone();
  return nullptr;
}

// The fixture's background, 0x804020 as a COLORREF.
bool background(const std::array<int, 3>& rgb) {
  return std::abs(rgb[0] - 0x20) + std::abs(rgb[1] - 0x40) + std::abs(rgb[2] - 0x80) < 24;
}

TEST(ExitMovieFirstFrame, FrameOneShowsTheItemAsWithoutAnExit) {
  if (!test::swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<std::string> exits = {"", "Spin Out", "Fade Out", "Blow Out"};
  // Each export empties the scratch folder: the movies wait for the player in one of their own.
  const std::filesystem::path movies =
      std::filesystem::temp_directory_path() / ("quillora-exit-first-frame-" + std::to_string(getpid()));
  std::filesystem::create_directories(movies);
  std::vector<test::PlayJob> jobs;
  for (const std::string& exit : exits) {
    SCOPED_TRACE(exit);
    test::DocumentExport movie;
    TextItem& item = movie.addItem("Hi");
    std::unique_ptr<TextEffect> effect = EffectRegistry::instance().findEntrance("[None]")->clone();
    if (!exit.empty()) {
      effect->outEffect = exitCopy(exit);
      ASSERT_NE(effect->outEffect, nullptr);
    }
    item.setEffect(std::move(effect));
    const std::filesystem::path exported = movie.exportMovie("exit_first_frame_" + (exit.empty() ? "none" : exit));
    const std::filesystem::path kept = movies / exported.filename();
    std::filesystem::copy_file(exported, kept, std::filesystem::copy_options::overwrite_existing);
    jobs.push_back({kept, 2, {1}});
  }
  // One browser for all: a browser start each would take most of the time.
  const std::vector<test::TraceResult> played = test::playMovies(jobs);
  ASSERT_EQ(played.size(), jobs.size());
  for (size_t i = 0; i < exits.size(); ++i) {
    SCOPED_TRACE(exits[i]);
    ASSERT_EQ(played[i].exitCode, 0) << played[i].errors;
    ASSERT_EQ(played[i].pictures.size(), 1u);
    test::keepArtifact(played[i].pictures[0], jobs[i].movie.stem().string() + "-1");
    const test::RenderedFrame frame = test::decodeFrame(played[i].pictures[0]);
    // The movie's background and the red item, from the very first frame.
    EXPECT_TRUE(background(frame.at(2, 2)));
    const test::PixelBox red = test::boxOf(frame, test::reddish);
    ASSERT_FALSE(red.empty());
    EXPECT_GE(red.left, 40);
    EXPECT_LE(red.left, 50);
  }
  std::error_code ignored;
  std::filesystem::remove_all(movies, ignored);
}

}  // namespace
