// What the player makes of the cyber effects. "Cyber Boxes": twenty letters, one a line,
// all starting at once with a travel of 50 pixels; while the letters are still hidden each
// line shows its square on the side it came from, and with twenty tosses both sides show
// (a false alarm once in 2^19 runs). Each effect ends as "[None]" shows its text.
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
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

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

struct CyberMovieJob {
  std::string name;
  std::vector<int> frames;
  std::function<void(TextEffect&)> adjust;
};

}  // namespace

TEST(CyberPlayer, BoxesComeFromBothSidesAndTheLettersEndAtRest) {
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
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<fs::path> paths;
  for (const BatchJob& job : jobs) paths.push_back(job.movie);
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  for (size_t i = 0; i < shown.size(); ++i)
    ASSERT_TRUE(shown[i].ok) << movies[i].name << ": " << shown[i].failure;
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
}
