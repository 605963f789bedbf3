// What the player shows of the effects whose motion once went astray, against the letter
// as "[None]" shows it: the swelling copies of "Pulse Out", the bars of "Scan" and "Scan 2"
// sweeping from above the letter, "Blow In Out" flying in from the far side, "Side Split"
// from the left at a negative distance, and effects of one frame or none that end with the
// letter at rest. All movies play in one batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExportedMovieTestSupport.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Pictures far past every effect's end, and how much the end may differ from "[None]"
// (antialiasing of letters drawn through other transforms).
constexpr int kEndFrame = 40;
constexpr int kMostDifferingPixels = 40;
// The letters' edges where the player draws them as glyphs rather than in a clip.
constexpr int kGlyphEdges = 2;

const ExportedItem kLetter{"H", 120, 100, 48};
const ExportedItem kWord{"Hello", 100, 100, 48};

// The registry's entrance with the attributes read.
std::function<std::unique_ptr<TextEffect>()> entranceWith(const std::string& name,
                                                          const std::string& attributes) {
  return [name, attributes]() -> std::unique_ptr<TextEffect> {
    std::unique_ptr<TextEffect> effect = entranceCopy(name)();
    if (effect != nullptr && !attributes.empty()) readEffectAttributes(*effect, attributes);
    return effect;
  };
}

// One movie and the checks of its frames against "[None]"'s picture of the same item.
struct PlayerCase {
  const char* label;
  std::function<std::unique_ptr<TextEffect>()> make;
  ExportedItem item;
  std::vector<int> frames;  // the last one is the end
  std::function<void(const std::vector<RenderedFrame>& shown, const RenderedFrame& none)> check;
};

void expectEndsAsNone(const RenderedFrame& end, const RenderedFrame& none) {
  const int off = pixelsApart(end, none);
  EXPECT_GE(off, 0);
  EXPECT_LE(off, kMostDifferingPixels) << "ends as \"[None]\" shows the text";
}

void expectSameBox(const RenderedFrame& frame, const RenderedFrame& none, int tolerance) {
  const auto box = inkBoxOf(frame);
  const auto reference = inkBoxOf(none);
  ASSERT_TRUE(box && reference);
  EXPECT_NEAR(box->left, reference->left, tolerance);
  EXPECT_NEAR(box->top, reference->top, tolerance);
  EXPECT_NEAR(box->right, reference->right, tolerance);
  EXPECT_NEAR(box->bottom, reference->bottom, tolerance);
}

// The row the most ink lies on: the middle of a bright flat bar, over a faint letter.
int inkiestRow(const RenderedFrame& frame) {
  std::vector<int> rows(frame.height, 0);
  const std::array<int, 3> background = frame.at(0, 0);
  forEachInkPixel(frame, [&](int, int y, const std::array<int, 3>& rgb) {
    for (int i = 0; i < 3; ++i) rows[static_cast<size_t>(y)] += std::abs(rgb[i] - background[i]);
  });
  return static_cast<int>(std::max_element(rows.begin(), rows.end()) - rows.begin());
}

std::vector<PlayerCase> playerCases() {
  return {
      // The letter stays while its copies swell by 1.2 and 1.3 (largest in frame 7) and
      // come back.
      {"Pulse Out",
       entranceCopy("Pulse Out"),
       kLetter,
       {1, 7, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectSameBox(shown[0], none, kGlyphEdges);
         const auto rest = inkBox(none);
         ASSERT_TRUE(rest);
         EXPECT_GE(reachBeyond(shown[1], *rest), 4) << "the copies swell beyond the letter";
         expectEndsAsNone(shown[2], none);
       }},
      // The letter waits through the first half while the bar comes down onto its line.
      {"Scan",
       entranceCopy("Scan"),
       kLetter,
       {3, 5, 7, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         std::vector<double> heights;
         for (size_t i = 0; i < 3; ++i) {
           const auto bar = inkBoxOf(shown[i]);
           ASSERT_TRUE(bar) << "the bar shows in picture " << i;
           heights.push_back(bar->centreY());
         }
         EXPECT_GT(heights[1], heights[0] + 3) << "the bar moves down";
         EXPECT_GT(heights[2], heights[1] + 3) << "and on down";
         expectEndsAsNone(shown[3], none);
       }},
      // The bar starts g (29 px) above the letter's origin line, comes down past it to g
      // below in frame 13, then goes back up; the letter fades in meanwhile.
      {"Scan 2",
       entranceCopy("Scan 2"),
       kLetter,
       {1, 3, 9, 13, 17, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         std::vector<int> rows;
         for (size_t i = 0; i < 5; ++i) rows.push_back(inkiestRow(shown[i]));
         EXPECT_GT(rows[3] - rows[0], 50) << "from g above the line to g below it";
         // The line lies halfway: two frames in, the bar is still well above it.
         const int line = (rows[0] + rows[3]) / 2;
         EXPECT_LT(rows[1], line - 10) << "the bar sweeps down from where it starts";
         EXPECT_GT(rows[1], rows[0] + 3) << "the bar moves down";
         EXPECT_GT(rows[2], rows[1] + 3) << "and on down";
         EXPECT_LT(rows[4], rows[3] - 10) << "then back up";
         expectEndsAsNone(shown[5], none);
       }},
      // "H" stands at the left end of the text: it flies in (grown about its middle) from
      // as far right of the text's centre, while the later letters still wait.
      {"Blow In Out",
       entranceCopy("Blow In Out"),
       kWord,
       {1, 3, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         EXPECT_FALSE(inkBox(shown[0])) << "the letters start transparent";
         const auto rest = inkBoxOf(none);
         const auto flying = inkBoxOf(shown[1]);
         ASSERT_TRUE(rest && flying);
         EXPECT_GT(flying->centreX(), rest->centreX() + 10) << "right of the text's centre";
         expectSameBox(shown[2], none, kGlyphEdges);
       }},
      // At -50 px the letter comes from the left (halfway in frame 7) and the copies
      // leave to the right.
      {"Side Split Left at -50 px",
       entranceWith("Side Split Left", "distance=\"-50\""),
       kLetter,
       {7, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         const auto arriving = inkBoxOf(shown[0]);
         const auto rest = inkBoxOf(none);
         ASSERT_TRUE(arriving && rest);
         EXPECT_LT(arriving->centreX(), rest->centreX() - 10) << "left of its place";
         expectEndsAsNone(shown[1], none);
       }},
      // Speeds of one frame or none: right after the effect and long after, the letter
      // at rest and nothing else.
      {"Ball at 100 ms",
       entranceWith("Ball", "speed=\"100\""),
       kLetter,
       {6, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectEndsAsNone(shown[0], none);
         expectEndsAsNone(shown[1], none);
       }},
      {"Line Group at 100 ms",
       entranceWith("Line Group", "speed=\"100\""),
       kLetter,
       {6, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectEndsAsNone(shown[0], none);
         expectEndsAsNone(shown[1], none);
       }},
      {"Rainbow Random at 100 ms",
       entranceWith("Rainbow Random", "speed=\"100\""),
       kLetter,
       {16, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectEndsAsNone(shown[0], none);
         expectEndsAsNone(shown[1], none);
       }},
      {"Sprint From Left at 0 ms",
       entranceWith("Sprint From Left", "speed=\"0\" bend_speed=\"0\""),
       kLetter,
       {6, kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectEndsAsNone(shown[0], none);
         expectEndsAsNone(shown[1], none);
       }},
      // Triple Zoom leaves its line turned by 5 degrees, at full size and opaque.
      {"Triple Zoom at 100 ms",
       entranceWith("Triple Zoom", "speed=\"100\""),
       kLetter,
       {kEndFrame},
       [](const std::vector<RenderedFrame>& shown, const RenderedFrame& none) {
         expectSameBox(shown[0], none, 6);
         EXPECT_GE(brightest(shown[0]), brightest(none) - 48) << "opaque";
       }},
  };
}

TEST(DescribedMotionPlayer, StartMiddleAndEndAgainstNone) {
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  const std::vector<PlayerCase> cases = playerCases();
  std::vector<BatchJob> jobs;
  const fs::path letter = exportItemMovie(entranceCopy("[None]"), folder, "none_letter", kLetter);
  const fs::path word = exportItemMovie(entranceCopy("[None]"), folder, "none_word", kWord);
  ASSERT_FALSE(letter.empty() || word.empty());
  jobs.push_back({letter, {kEndFrame}});
  jobs.push_back({word, {kEndFrame}});
  for (const PlayerCase& c : cases) {
    const fs::path movie = exportItemMovie(c.make, folder, safeName(c.label), c.item);
    ASSERT_FALSE(movie.empty()) << c.label;
    jobs.push_back({movie, c.frames});
  }
  if (!playerTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  const std::vector<BatchResult> shown = parseAndRender(jobs);
  ASSERT_EQ(shown.size(), jobs.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const PlayerCase& c = cases[i];
    SCOPED_TRACE(c.label);
    const RenderedFrame& none = shown[c.item.text == kLetter.text ? 0 : 1].frames.at(0);
    c.check(shown[2 + i].frames, none);
  }
}

}  // namespace
