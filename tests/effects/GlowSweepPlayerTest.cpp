// What the player makes of "Blaster", "Blaster 2", "Cyber Type", "Scan" and "Scan 2":
// documents of "H" in white Arial 24 on a 320 x 240 stage at 12 fps with their defaults,
// rendered in one batch beside "[None]".
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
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

// Frames taken of every movie (player numbering; the letter's clip starts in frame 1).
const std::vector<int> kFrames = {1, 7, 9, 12, 13, 40};

int frameIndex(int frame) {
  for (size_t i = 0; i < kFrames.size(); ++i)
    if (kFrames[i] == frame) return static_cast<int>(i);
  return -1;
}

// Pixels clearly more blue than red more than 8 pixels outside the box: the blast colour's
// ring, not the white letter's edges on the blue stage.
int bluishBeyond(const RenderedFrame& frame, const std::array<int, 4>& box) {
  int count = 0;
  forEachInkPixel(frame, [&](int x, int y, const std::array<int, 3>& rgb) {
    const bool outside = x < box[0] - 8 || y < box[1] - 8 || x >= box[2] + 8 || y >= box[3] + 8;
    if (outside && rgb[2] - rgb[0] >= 60 && rgb[2] >= 150) ++count;
  });
  return count;
}

TEST(GlowSweepPlayer, LightsBurstFlashAndSweepThenTheLetterStands) {
  const std::vector<std::string> effects = {"[None]", "Blaster", "Blaster 2", "Cyber Type", "Scan", "Scan 2"};
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  for (const std::string& name : effects) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem("H", 150, 110, 24, 0xFFFFFF);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(name);
    ASSERT_NE(prototype, nullptr) << name;
    item.setEffect(prototype->clone());
    std::string stem = "sweep_" + name;
    for (char& c : stem)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const fs::path path = folder / (stem + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, stem);
    jobs.push_back({path, kFrames});
  }
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<fs::path> paths;
  for (const BatchJob& job : jobs) paths.push_back(job.movie);
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  for (size_t i = 0; i < shown.size(); ++i)
    ASSERT_TRUE(shown[i].ok) << effects[i] << ": " << shown[i].failure;
  const auto frameOf = [&](const std::string& name, int frame) -> const RenderedFrame& {
    for (size_t i = 0; i < effects.size(); ++i)
      if (effects[i] == name) return shown[i].frames.at(static_cast<size_t>(frameIndex(frame)));
    return shown[0].frames.at(0);
  };
  const RenderedFrame& none = frameOf("[None]", 40);
  const auto letter = inkBoxOf(none);
  ASSERT_TRUE(letter);
  const std::array<int, 4> letterBox = {letter->left, letter->top, letter->right, letter->bottom};

  for (const std::string& name : {std::string("Blaster"), std::string("Blaster 2")}) {
    SCOPED_TRACE(name);
    // A white-cored blue ring around the letter, which starts tripled and half transparent.
    const RenderedFrame& first = frameOf(name, 1);
    EXPECT_GE(reachBeyond(first, letterBox), 30);
    EXPECT_GT(bluishBeyond(first, letterBox), 200);
    EXPECT_GE(brightest(first), 3 * 230);
    const auto firstBox = inkBoxOf(first);
    const auto seventhBox = inkBoxOf(frameOf(name, 7));
    ASSERT_TRUE(firstBox && seventhBox);
    if (name == "Blaster") {
      EXPECT_GT(seventhBox->width(), firstBox->width() + 40);
    } else {
      EXPECT_LT(seventhBox->width(), firstBox->width() - 40);
    }
    // The blast is gone by frame 12; the letter stands as "[None]" shows it.
    EXPECT_EQ(bluishBeyond(frameOf(name, 12), letterBox), 0);
    EXPECT_LE(pixelsApart(frameOf(name, 40), none), 20);
  }

  {
    SCOPED_TRACE("Cyber Type");
    // A tall glow over the hidden letter, gone from frame 9.
    const auto tall = inkBoxOf(frameOf("Cyber Type", 1));
    ASSERT_TRUE(tall);
    EXPECT_GT(tall->height(), 2 * tall->width());
    EXPECT_GE(reachBeyond(frameOf("Cyber Type", 1), letterBox), 30);
    EXPECT_LE(reachBeyond(frameOf("Cyber Type", 9), letterBox), 1);
    EXPECT_LE(pixelsApart(frameOf("Cyber Type", 40), none), 20);
  }

  for (const std::string& name : {std::string("Scan"), std::string("Scan 2")}) {
    SCOPED_TRACE(name);
    // A flat bar wider than the letter, above it.
    const auto bar = inkBoxOf(frameOf(name, 1));
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->width(), 2 * letter->width());
    EXPECT_LT(bar->height(), letter->height());
    EXPECT_LT(bar->centreY(), letter->centreY());
    EXPECT_LE(pixelsApart(frameOf(name, 40), none), 20);
  }
  // Scan's bar is on the letter's origin line at frame 7 and gone from frame 13.
  const auto onLine = inkBoxOf(frameOf("Scan", 7));
  ASSERT_TRUE(onLine);
  EXPECT_GT(onLine->width(), 2 * letter->width());
  EXPECT_GT(onLine->centreY(), letter->top);
  EXPECT_LE(reachBeyond(frameOf("Scan", 13), letterBox), 1);
}

}  // namespace
