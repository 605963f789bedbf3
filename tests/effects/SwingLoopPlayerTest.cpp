// What the player makes of the swinging, looping and trembling entrances: documents of "A"
// in white Arial 20 on a 320 x 240 stage at 12 fps with the effects' defaults, all
// rendered in one batch. Each shows the letter away from its place while it plays and
// ends as "[None]" shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

constexpr int kLetterX = 140;
constexpr int kLetterY = 100;

// The largest distance between the sides of two boxes, pixels.
int boxDistance(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  int most = 0;
  for (size_t i = 0; i < 4; ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}

// One effect: the frames to picture (player numbering: frame 1 shows the clip's frame 0)
// and what they must show, given the pictures and the box "[None]" shows the letter in.
struct PlayCase {
  const char* name;
  std::vector<int> frames;
  std::function<void(const std::vector<RenderedFrame>&, const std::array<int, 4>&)> check;
};

std::optional<std::array<int, 4>> boxOf(const RenderedFrame& frame) {
  return inkBox(frame);
}

// The swings: away from the place at the end of the first outward quarter (clip frame 6),
// back at 12, at rest after the last swing.
PlayCase swingCase(const char* name) {
  return {name, {7, 13, 70}, [](const std::vector<RenderedFrame>& frames, const std::array<int, 4>& none) {
            const auto out = boxOf(frames[0]);
            const auto back = boxOf(frames[1]);
            ASSERT_TRUE(out && back);
            EXPECT_GE(boxDistance(*out, none), 10);
            EXPECT_LE(boxDistance(*back, none), 1);
          }};
}

// Leapfrog: half way round its loop (clip frame 12) the letter stands a radius up and
// a radius to the right.
PlayCase loopCase() {
  return {"Leapfrog", {13, 70}, [](const std::vector<RenderedFrame>& frames, const std::array<int, 4>& none) {
            const auto looping = boxOf(frames[0]);
            ASSERT_TRUE(looping);
            EXPECT_GE((*looping)[0] - none[0], 30);
            EXPECT_GE(none[1] - (*looping)[1], 30);
          }};
}

// Line Drop: in the middle of the line's sweep (clip frame 6) the line stands the drop
// distance (100 pixels) above the letter, which is not shown yet.
PlayCase lineCase() {
  return {"Line Drop", {7, 70}, [](const std::vector<RenderedFrame>& frames, const std::array<int, 4>& none) {
            const auto swept = boxOf(frames[0]);
            ASSERT_TRUE(swept);
            EXPECT_GE(none[1] - (*swept)[1], 80);
            EXPECT_LE((*swept)[3], none[1]);
          }};
}

// Glow Circle: after three passes of the glide (player frame 6) the glow is still whole
// and the clip at least at 55% of its size, whatever its random start: the ring, four
// times the letter's width, reaches beyond the letter's box.
PlayCase glowCase() {
  return {
      "Glow Circle", {6, 70}, [](const std::vector<RenderedFrame>& frames, const std::array<int, 4>& none) {
        const auto glowing = boxOf(frames[0]);
        ASSERT_TRUE(glowing);
        EXPECT_GE(((*glowing)[2] - (*glowing)[0]) - (none[2] - none[0]), 8);
      }};
}

// Earthquake: the letter trembles, a new offset and tilt every second frame, yet stays
// within 3 pixels of where "[None]" shows it.
PlayCase quakeCase() {
  return {"Earthquake",
          {10, 11, 12, 13},
          [](const std::vector<RenderedFrame>& frames, const std::array<int, 4>& none) {
            bool moved = false;
            for (size_t i = 0; i < frames.size(); ++i) {
              const auto box = boxOf(frames[i]);
              ASSERT_TRUE(box);
              EXPECT_LE(boxDistance(*box, none), 3) << i;
              if (i > 0 && pixelsApart(frames[i], frames[i - 1]) > 0) moved = true;
            }
            EXPECT_TRUE(moved);
          }};
}

TEST(SwingLoopPlayer, LettersLeaveTheirPlacesAndEndAsNoneShowsThem) {
  const std::vector<PlayCase> cases = {swingCase("Flag"), swingCase("Floater"), swingCase("Surfin"),
                                       swingCase("Sway"), loopCase(),           lineCase(),
                                       glowCase(),        quakeCase()};
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  const auto add = [&](const std::string& name, std::vector<int> frames) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem("A", kLetterX, kLetterY, 20, 0xFFFFFF);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(name);
    ASSERT_NE(prototype, nullptr) << name;
    item.setEffect(prototype->clone());
    std::string stem = "swingloop_" + name;
    for (char& c : stem)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const fs::path path = folder / (stem + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, stem);
    jobs.push_back({path, std::move(frames)});
  };
  add("[None]", {5});
  for (const PlayCase& c : cases) add(c.name, c.frames);
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<fs::path> paths;
  for (const BatchJob& job : jobs) paths.push_back(job.movie);
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  ASSERT_TRUE(shown[0].ok) << shown[0].failure;
  const RenderedFrame& none = shown[0].frames.at(0);
  const auto noneBox = boxOf(none);
  ASSERT_TRUE(noneBox);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const BatchResult& result = shown[i + 1];
    ASSERT_TRUE(result.ok) << result.failure;
    cases[i].check(result.frames, *noneBox);
    // Every entrance here but the trembling one ends as "[None]" shows the letter.
    if (std::string(cases[i].name) != "Earthquake") {
      EXPECT_LE(pixelsApart(result.frames.back(), none), 20);
    }
  }
}

}  // namespace
