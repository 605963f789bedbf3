// What the player makes of the turn-in, twist, whirlpool and wide-turn entrances: white
// Arial 24 on a 320 x 240 stage at 12 fps, all rendered in one batch. Where the letter is,
// how large and how strong at chosen frames, against "[None]" showing the same text; every
// effect ends as "[None]" shows it.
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
#include "effects/turn_glow/WhirlpoolEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// Close enough to the middle of the 320 x 240 stage that a letter sent 50 pixels left, right or up
// stays in view: x runs from 90 to 190, y goes up to 60.
constexpr int kWhirlItemX = 140;
constexpr int kWhirlItemY = 110;

// One movie of the batch: the effect (set up by the change), the text and the frames to
// take (player numbering), and what each frame must show against "[None]".
struct Shot {
  int frame;
  std::function<void(const RenderedFrame&, const InkBox& none, int noneBrightness)> check;
};

// The label names the output file and the failure trace, while the effect is the name looked up in
// the registry. A null change leaves the effect at its defaults.
struct Movie {
  std::string label;
  std::string effect;
  std::string text;
  std::function<void(TextEffect&)> change;
  std::vector<Shot> shots;
};

void expectNothing(const RenderedFrame& frame, const InkBox&, int) {
  // An inkBoxOf without a value means that the frame has no ink at all, which is why the other
  // checks test the box before they read it.
  EXPECT_FALSE(inkBoxOf(frame)) << "something shows";
}

TEST(TurnWhirlPlayer, LettersTurnAndCircleIntoPlace) {
  // Without a delay the letters of "abcd" all start together, so one frame catches the four of
  // them at the same point of their circles.
  const auto noDelay = [](TextEffect& effect) { effect.applyDelayMs = 0; };
  // The order matters: "[None]" must stay first, since its end frame is read as shown[0] and the
  // checking loop starts after it. Shots within a movie match the rendered frames by position.
  const std::vector<Movie> movies = {
      {"none", "[None]", "A", nullptr, {}},
      {"turnin",
       "Turn In From Left",
       "A",
       nullptr,
       {{1, expectNothing},
        {10,
         [](const RenderedFrame& f, const InkBox& none, int strength) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           EXPECT_LT(box->centreX(), none.centreX() - 2);
           // Still fading in: for a full brightness of 255 the brightest pixel may reach 194 at
           // most.
           EXPECT_LT(brightest(f), strength - 60);
         }},
        {20,
         [](const RenderedFrame& f, const InkBox&, int) {
           const auto box = inkBoxOf(f);
           // Around here the letter is seen almost edge on, so a frame without ink is as good as a
           // sliver of up to 3 pixels.
           if (box) {
             EXPECT_LE(box->width(), 3);
           }
         }}}},
      {"turnup",
       "Turn Up",
       "A",
       nullptr,
       {{3,
         [](const RenderedFrame& f, const InkBox& none, int strength) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           // Image rows count downward, so a larger centre means that the letter is still below
           // its place.
           EXPECT_GT(box->centreY(), none.centreY() + 3);
           EXPECT_LT(brightest(f), strength - 60);
         }}}},
      {"twist",
       "Twist",
       "A",
       nullptr,
       {{13,
         [](const RenderedFrame& f, const InkBox& none, int strength) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           EXPECT_GT(box->height(), 4 * none.height());
           EXPECT_LT(brightest(f), strength - 60);
         }},
        {29,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const auto box = inkBoxOf(f);
           // The letter has shrunk below its final size by now and may be too small to leave ink,
           // so a missing box passes too.
           if (box) {
             EXPECT_LT(box->height(), none.height());
           }
         }}}},
      {"whirlpool",
       "Whirlpool",
       "A",
       nullptr,
       {{13,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           // The letter is at the top of a circle of radius 50 whose centre lies 50 to the right
           // of its place, hence 50 right and 50 up. The tolerance of 20 accepts 30 to 70.
           EXPECT_NEAR(box->centreX() - none.centreX(), 50, 20);
           EXPECT_NEAR(box->centreY() - none.centreY(), -50, 20);
         }}}},
      {"whirlpool_ccw",
       "Whirlpool",
       "A",
       [](TextEffect& e) { dynamic_cast<WhirlpoolEffect&>(e).clockwise = false; },
       {{13,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           // Counter-clockwise only the sideways offset changes sign; the height at this frame
           // stays the same.
           EXPECT_NEAR(box->centreX() - none.centreX(), -50, 20);
           EXPECT_NEAR(box->centreY() - none.centreY(), -50, 20);
         }}}},
      // All four letters at the top of their circles at once: a and c right of the text,
      // b and d left of it; without altup in time all four would go right.
      {"alternate",
       "Whirlpool Alternate",
       "abcd",
       noDelay,
       {{13,
         [](const RenderedFrame& f, const InkBox& none, int) {
           int left = 0;
           int right = 0;
           // Pixels are counted per side because one box around all four letters could not tell
           // two groups from one wide one. The margin of 20 keeps ink near the final text out of
           // both counts.
           forEachInkPixel(f, [&](int x, int, const std::array<int, 3>&) {
             if (x < none.left - 20) ++left;
             if (x > none.right + 20) ++right;
           });
           EXPECT_GT(left, 10);
           EXPECT_GT(right, 10);
         }}}},
      {"wideturn",
       "Wide Turn",
       "A",
       nullptr,
       {{17,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           EXPECT_GT(box->width(), 5 * none.width());
         }},
        {18,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const auto box = inkBoxOf(f);
           ASSERT_TRUE(box);
           // One frame later the letter is still over five times as wide, but its height is back
           // to about normal and it stands level with its place.
           EXPECT_GT(box->width(), 5 * none.width());
           EXPECT_LT(box->height(), none.height() + 4);
           EXPECT_NEAR(box->centreY(), none.centreY(), 8);
         }}}},
  };
  // At 12 fps this is five seconds in, late enough for every effect in the table to be over.
  constexpr int kEnd = 60;
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  std::vector<fs::path> paths;
  for (const Movie& movie : movies) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem(movie.text, kWhirlItemX, kWhirlItemY, 24, 0xFFFFFF);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(movie.effect);
    ASSERT_NE(prototype, nullptr) << movie.effect;
    // The registry's prototype is shared, so the change is made to a clone and cannot leak into
    // another movie or test.
    auto effect = prototype->clone();
    // Calling an empty std::function throws, so movies without a change are passed over.
    if (movie.change) movie.change(*effect);
    item.setEffect(std::move(effect));
    const fs::path path = folder / ("whirl_play_" + movie.label + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, "whirl_play_" + movie.label);
    std::vector<int> frames;
    for (const Shot& shot : movie.shots) frames.push_back(shot.frame);
    // The end frame goes in last for every movie, so frames.back() is the finished text and the
    // frames before it line up with the shots.
    frames.push_back(kEnd);
    jobs.push_back({path, frames});
    paths.push_back(path);
  }
  // The "[None]" movie of "abcd" for the alternate's box.
  {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    fixture.addItem("abcd", kWhirlItemX, kWhirlItemY, 24, 0xFFFFFF);
    const fs::path path = folder / "whirl_play_none_abcd.swf";
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    // Being pushed after the table's movies, this job is the one that shown.back() refers to.
    // Another job added behind it would break that.
    jobs.push_back({path, {kEnd}});
    paths.push_back(path);
  }
  // The skip comes after the exports, so building and writing every movie is tested even where the
  // tools are missing.
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  // All jobs are checked before any frame is touched, because the references below would otherwise
  // index into an empty result.
  for (size_t i = 0; i < shown.size(); ++i) ASSERT_TRUE(shown[i].ok) << shown[i].failure;
  const RenderedFrame& none = shown[0].frames.back();
  const RenderedFrame& noneAbcd = shown.back().frames.back();
  const auto noneBox = inkBoxOf(none);
  const auto noneAbcdBox = inkBoxOf(noneAbcd);
  ASSERT_TRUE(noneBox && noneAbcdBox);
  // Measured on the single "A" and handed to every check; the one for "abcd" ignores it.
  const int strength = brightest(none);
  for (size_t i = 1; i < movies.size(); ++i) {
    SCOPED_TRACE(movies[i].label);
    const bool abcd = movies[i].text == "abcd";
    const auto& frames = shown[i].frames;
    ASSERT_EQ(frames.size(), movies[i].shots.size() + 1);
    for (size_t k = 0; k < movies[i].shots.size(); ++k) {
      SCOPED_TRACE(movies[i].shots[k].frame);
      // An ASSERT inside a check leaves only that lambda, so the remaining shots and movies are
      // still examined.
      movies[i].shots[k].check(frames[k], abcd ? *noneAbcdBox : *noneBox, strength);
    }
    // Over, it shows what "[None]" shows.
    EXPECT_LE(pixelsApart(frames.back(), abcd ? noneAbcd : none), 20);
  }
}

}  // namespace
