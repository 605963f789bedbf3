// What the player makes of the wave entrances, Ripple, Diamond Twist and Double Dip: white
// Arial 24 on a 320 x 240 stage at 12 fps, all rendered in one batch. Where the letter is,
// how large and how strong at chosen frames (player numbering), against "[None]" showing the
// same text; all but the looping Alpha Wave end as "[None]" shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The place of each item unless its movie sets itemX; the shift of the expected box is measured
// from here too, so both uses have to stay the same constant.
constexpr int kWaveItemX = 140;
constexpr int kWaveItemY = 110;

// What a frame shows against "[None]": its box, the box of "[None]", and both strengths.
using Check = std::function<void(const RenderedFrame&, const InkBox& none, int noneStrength)>;

// One movie of the batch. The label names its file and its failures, the effect is the name looked
// up in the registry, and each shot pairs a frame number with the check run on that frame.
// Clearing endsAsNone replaces the comparison with "[None]" at the end by the loop check.
struct WaveMovie {
  std::string label;
  std::string effect;
  std::vector<std::pair<int, Check>> shots;
  bool endsAsNone = true;
  // Where the item stands, pixels from the left: Ripple starts 200 pixels left of it.
  int itemX = kWaveItemX;
};

// Google Test's fatal asserts cannot be used in a function that returns a value, so an empty frame
// is recorded as a failure and a zero box is returned. The calling check then runs on and may
// report further failures that follow from the first.
InkBox mustShow(const RenderedFrame& frame) {
  const auto box = inkBoxOf(frame);
  EXPECT_TRUE(box) << "nothing shows";
  return box.value_or(InkBox{0, 0, 0, 0});
}

TEST(WaveRippleDipPlayer, LettersFollowTheirPathsIntoPlace) {
  // "[None]" must stay first and without shots: the comparison below takes its reference from
  // entry 0, and the loop over the effects starts at entry 1.
  const std::vector<WaveMovie> movies = {
      {"none", "[None]", {}},
      {"alphawave",
       "Alpha Wave",
       {{4,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           EXPECT_LT(box.centreX(), none.centreX() - 3);
           EXPECT_GT(box.height(), none.height() + 5);
         }}},
       false},
      {"flyinwave",
       "Fly In Wave",
       {{1,
         [](const RenderedFrame& f, const InkBox&, int) { EXPECT_FALSE(inkBoxOf(f)) << "something shows"; }},
        {3,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           EXPECT_GT(box.height(), 4 * none.height());
           EXPECT_LT(box.left, none.left - 40);
           EXPECT_LT(box.top, none.top);
         }}}},
      {"wave",
       "Wave",
       {{1,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           // The difference is signed: the centre has to be 56 to 64 pixels left of its final
           // place, at the same height.
           EXPECT_NEAR(box.centreX() - none.centreX(), -60, 4);
           EXPECT_NEAR(box.centreY(), none.centreY(), 4);
         }},
        {6,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           EXPECT_LT(box.centreX(), none.centreX() - 20);
           EXPECT_LT(box.centreY(), none.centreY() - 10);
         }}}},
      {"ripple",
       "Ripple",
       {{1,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           // With the item at 260 the start falls near x = 60, on the stage. At the usual 140 it
           // would fall near -60, outside the left edge, and there would be no ink to measure.
           EXPECT_NEAR(box.centreX() - none.centreX(), -200, 4);
         }},
        {7,
         [](const RenderedFrame& f, const InkBox& none, int strength) {
           const InkBox box = mustShow(f);
           EXPECT_GT(box.width(), 7 * none.width());
           EXPECT_LT(brightest(f), strength - 150);
         }}},
       true,
       260},
      {"diamond",
       "Diamond Twist",
       {{1,
         [](const RenderedFrame& f, const InkBox& none, int) {
           // The letter a font size above; its half-transparent shadow at the place.
           int above = 0;
           // A box around all ink would take in the shadow as well, so only pixels more than 10
           // above the letter's final top are counted. Needing more than 20 of them keeps a few
           // stray pixels from passing.
           forEachInkPixel(f, [&](int, int y, const std::array<int, 3>&) {
             if (y < none.top - 10) ++above;
           });
           EXPECT_GT(above, 20);
         }},
        {13,
         [](const RenderedFrame& f, const InkBox& none, int) {
           int right = 0;
           // The same count to the right of the final place, where the letter has to be by frame
           // 13.
           forEachInkPixel(f, [&](int x, int, const std::array<int, 3>&) {
             if (x > none.right + 10) ++right;
           });
           EXPECT_GT(right, 20);
         }}}},
      {"doubledip",
       "Double Dip",
       {{1,
         [](const RenderedFrame& f, const InkBox& none, int strength) {
           const InkBox box = mustShow(f);
           EXPECT_NEAR(box.height(), none.height(), 3);
           EXPECT_LT(brightest(f), strength - 150);
         }},
        {11,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           // Three times the size matches the default scale of 3.00. The frames checked, 1, 11 and
           // 21, lie ten apart, close to the 9.6 frames that the default speed of 0.80 seconds
           // takes at 12 fps.
           EXPECT_NEAR(box.height(), 3 * none.height(), 6);
         }},
        {21,
         [](const RenderedFrame& f, const InkBox& none, int) {
           const InkBox box = mustShow(f);
           EXPECT_NEAR(box.height(), none.height() / 2.0, 4);
         }}}},
  };
  // Frame 80 is about six and a half seconds in at 12 fps. The entrances that end must have
  // settled by then, so a slower default speed may need a later frame here.
  constexpr int kEnd = 80;
  const fs::path folder = scratchFolder();
  std::vector<BatchJob> jobs;
  std::vector<fs::path> paths;
  for (const WaveMovie& movie : movies) {
    DocumentExport fixture;
    ASSERT_TRUE(fixture.document.setMovieSize(320, 240));
    ASSERT_TRUE(fixture.document.setFps(12));
    TextItem& item = fixture.addItem("A", movie.itemX, kWaveItemY, 24, 0xFFFFFF);
    const TextEffect* prototype = EffectRegistry::instance().findEntrance(movie.effect);
    ASSERT_NE(prototype, nullptr) << movie.effect;
    // The registry's effect is a shared const prototype; the item gets a clone of its own.
    item.setEffect(prototype->clone());
    const fs::path path = folder / ("wave_play_" + movie.label + ".swf");
    ASSERT_TRUE(fixture.document.exportSwf(PathString(path.string()), -1, 0));
    keepArtifact(path, "wave_play_" + movie.label);
    std::vector<int> frames;
    // The order matters, because the results are read by position: the shots first, then kEnd at
    // index shots.size(), then the two loop frames. Alpha Wave therefore asks for 4, 80, 1 and 14,
    // the last two being 13 frames apart.
    for (const auto& shot : movie.shots) frames.push_back(shot.first);
    frames.push_back(kEnd);
    // Alpha Wave loops: a wave later the letter shows as it did.
    if (movie.label == "alphawave") {
      frames.push_back(1);
      frames.push_back(14);
    }
    jobs.push_back({path, frames});
    paths.push_back(path);
  }
  // Placed after the exports, so that building and exporting the movies is still tested where the
  // tools are absent.
  if (!swfCheckTools()) GTEST_SKIP() << "the SWF checking tools are not installed";
  EXPECT_EQ(strictParseFailures(paths), "");
  const std::vector<BatchResult> shown = renderBatch(jobs);
  for (size_t i = 0; i < shown.size(); ++i) ASSERT_TRUE(shown[i].ok) << shown[i].failure;
  // The first movie has no shots, so its last frame is kEnd, the settled text that the others are
  // compared with.
  const RenderedFrame& none = shown[0].frames.back();
  const auto noneBox = inkBoxOf(none);
  ASSERT_TRUE(noneBox);
  const int strength = brightest(none);
  for (size_t i = 1; i < movies.size(); ++i) {
    SCOPED_TRACE(movies[i].label);
    const auto& frames = shown[i].frames;
    const size_t shots = movies[i].shots.size();
    // Guards the indexing below: one frame for each shot and at least the end frame.
    ASSERT_GE(frames.size(), shots + 1);
    // "[None]" moved to where this item stands.
    const int shift = movies[i].itemX - kWaveItemX;
    // Only the horizontal place differs between movies: Ripple's box moves by 260 - 140 = 120
    // pixels, the others by 0.
    const InkBox place{noneBox->left + shift, noneBox->top, noneBox->right + shift, noneBox->bottom};
    for (size_t k = 0; k < shots; ++k) {
      SCOPED_TRACE(movies[i].shots[k].first);
      movies[i].shots[k].second(frames[k], place, strength);
    }
    // A shifted letter cannot be compared pixel by pixel with "[None]", so the edges of its box
    // are compared instead, within one pixel.
    if (movies[i].endsAsNone && shift != 0) {
      const InkBox end = mustShow(frames[shots]);
      EXPECT_NEAR(end.left, place.left, 1);
      EXPECT_NEAR(end.right, place.right, 1);
      EXPECT_NEAR(end.top, place.top, 1);
      EXPECT_NEAR(end.bottom, place.bottom, 1);
    } else if (movies[i].endsAsNone) {
      EXPECT_LE(pixelsApart(frames[shots], none), 20);
    } else {
      // The end frame and the two loop frames follow the shots. Those two are requested by the
      // label "alphawave", so another movie with endsAsNone cleared would stop here until it
      // requests its own pair.
      ASSERT_EQ(frames.size(), shots + 3);
      EXPECT_TRUE(inkBoxOf(frames[shots]));
      EXPECT_LE(pixelsApart(frames[shots + 1], frames[shots + 2]), 5);
    }
  }
}

}  // namespace
