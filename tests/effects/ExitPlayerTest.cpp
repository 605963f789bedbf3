// What the player shows of the scale, fade, travel, clip and spin exits: "Ab" after
// "[None]" and after "Fade In" stands at rest when its exit starts, is on its way half
// through the first letter's exit as the exit's row says, and is gone at the end.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/ExitTestSupport.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "engine/EffectRegistry.h"

using namespace quillora;
using namespace quillora::test;
namespace fs = std::filesystem;

namespace {

// The sprite stands at (120, 90) on a 400 x 200 stage.
constexpr int kSpriteX = 120;
// The second renderer check relies on this point and the 400 x 200 stage: there the left edge of
// the resting text must lie within 12 pixels of kSpriteX + 12, that is from 120 to 144.
constexpr int kSpriteY = 90;

using Box = std::array<int, 4>;  // left, top, right, bottom (exclusive)

// The right edge is exclusive, so the difference is the pixel count without adding one: left 140
// and right 200 give 60.
int width(const Box& b) {
  return b[2] - b[0];
}
int height(const Box& b) {
  return b[3] - b[1];
}
// Dividing by 2.0 keeps the half pixel of an odd sum: edges 140 and 201 give 170.5, not 170.
double centreX(const Box& b) {
  return (b[0] + b[2]) / 2.0;
}
double centreY(const Box& b) {
  return (b[1] + b[3]) / 2.0;
}

// The brightest ink left of x: the first letter, which leaves first.
int brightestLeftOf(const RenderedFrame& frame, double x) {
  // Starting from zero means a frame with no ink left of x counts as darker than one with ink, so
  // a first letter that has wholly gone still passes as fainter.
  int most = 0;
  forEachInkPixel(frame, [&most, x](int px, int, const std::array<int, 3>& rgb) {
    if (px < x) most = std::max(most, rgb[0] + rgb[1] + rgb[2]);
  });
  return most;
}

// One exit and its proof. The name serves twice: it finds the prototype in the registry while the
// movies are built, and picks the check again once they are rendered, so it must match the
// registry's spelling exactly.
struct Look {
  const char* name;
  // What half way through the first letter's exit shows against the rest.
  std::function<void(const RenderedFrame& rest, const RenderedFrame& mid, const Box& restBox,
                     const std::optional<Box>& midBox)>
      check;
};

// Built once and kept, as the test walks it by index and again by name. The order matters only for
// the split in two: rows 0 to 7 are the first half, rows 8 to 15 the second. A new row needs
// nothing else than a name that the registry's exits hold.
const std::vector<Look>& looks() {
  static const std::vector<Look> all = {
      {"Blow Out",
       [](const auto& rest, const auto& mid, const Box& r, const auto& m) {
         // The middle frame may hold no ink at all, which leaves the box empty, so it is tested
         // before it is dereferenced. A failed ASSERT returns from this lambda alone; the test
         // still goes on to look at the end frame.
         ASSERT_TRUE(m);
         // The boxes cover all the ink of a frame, not just the first letter, so a letter that
         // grows shows only where it passes the edge of the resting text.
         EXPECT_GT(width(*m), width(r)) << "wider";
         EXPECT_LT(brightest(mid), brightest(rest)) << "fainter";
       }},
      {"Scale Away",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_LT(height(*m), height(r)) << "smaller";
       }},
      {"Fade Out Tall",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_GT(height(*m), height(r)) << "taller";
       }},
      {"Fade Out Wide",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_GT(width(*m), width(r)) << "wider";
       }},
      {"Slide Away",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_LT(height(*m), height(r)) << "flatter";
       }},
      {"Slide Down",
       [](const auto& rest, const auto& mid, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_LT(height(*m), height(r)) << "flat";
         // Losing height must not come with a fade: the allowance of 30 lets the brightness dip a
         // little without counting as one.
         EXPECT_GE(brightest(mid), brightest(rest) - 30) << "but opaque";
       }},
      {"Fade Out",
       [](const auto& rest, const auto& mid, const Box& r, const auto&) {
         // Its letters leave a second apart: "b" still stands.
         EXPECT_LT(brightestLeftOf(mid, centreX(r)), brightestLeftOf(rest, centreX(r))) << "fainter";
       }},
      {"Fall Away",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_LT(width(*m), width(r)) << "nearer the centre";
       }},
      {"Helicopter", [](const auto& rest, const auto& mid, const Box&,
                        const auto&) { EXPECT_GT(pixelsApart(rest, mid), 200) << "turned"; }},
      {"Jump Off",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         // Half way through 24 frames the letter is in its jump: higher than at rest.
         EXPECT_LT((*m)[1], r[1]) << "high";
       }},
      {"Blur Out",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_GE(width(*m), width(r) + 3) << "wider by twice the drift";
       }},
      {"Skew Off",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_GT(height(*m), height(r)) << "taller";
       }},
      {"Explode",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         // Only the bottom and right edges are compared, since ink thrown outwards has to pass
         // both of them.
         EXPECT_GT((*m)[3], r[3]) << "ink lower";
         EXPECT_GT((*m)[2], r[2]) << "ink further right";
       }},
      {"Explode 2",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         // The area is compared, so one side may shrink if the other makes up for it: 60 x 30 is
         // 1800 and 70 x 28 is 1960, which passes.
         EXPECT_GT(width(*m) * height(*m), width(r) * height(r)) << "larger";
       }},
      {"Spin Out",
       [](const auto& rest, const auto& mid, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         // A turn can leave the box almost as it was, so the frames themselves are compared, and
         // the box only has to keep its centre within 30 pixels sideways.
         EXPECT_GT(pixelsApart(rest, mid), 100) << "turned";
         EXPECT_NEAR(centreX(*m), centreX(r), 30) << "in place";
       }},
      {"Spin Away",
       [](const auto&, const auto&, const Box& r, const auto& m) {
         ASSERT_TRUE(m);
         EXPECT_GT(centreX(*m), centreX(r)) << "towards the right";
         EXPECT_LT(centreY(*m), centreY(r)) << "and up";
       }},
  };
  return all;
}

// What the building pass hands to the rendering pass. The three numbers are player frames, and
// they are plain values because the tags they come from go away with the movie reader.
struct Movie {
  std::string exit;
  std::string entrance;
  fs::path path;
  int exitStart = 0;
  int middle = 0;
  int end = 0;
};

// One test per entrance and half of the exits, each rendering its movies in one browser.
class ExitPlayer : public ::testing::TestWithParam<int> {};

// Works in two passes: the first builds every movie of the slice and finds its frames from the
// tags, the second renders them all in one batch and compares the pictures. Failures in building
// therefore show even where the checking tools are missing.
TEST_P(ExitPlayer, AbRestsThenLeavesAsEachExitSaysThenIsGone) {
  BuiltRegistry registry;
  const fs::path folder = scratchFolder();
  std::vector<Movie> movies;
  const char* entranceName = GetParam() / 2 == 0 ? "[None]" : "Fade In";
  // The parameter's quotient by 2 picks the entrance and its remainder the half, so 3 means "Fade
  // In" with the second half. With an odd number of rows the second half takes the extra one.
  const size_t half = looks().size() / 2;
  const size_t first = GetParam() % 2 == 0 ? 0 : half;
  const size_t last = GetParam() % 2 == 0 ? half : looks().size();
  for (size_t index = first; index < last; ++index) {
    const Look& look = looks()[index];
    const TextEffect* prototype = nullptr;
    for (const auto& exit : EffectRegistry::instance().exitEffects())
      if (exit->name == look.name) prototype = exit.get();
    ASSERT_NE(prototype, nullptr) << look.name;
    {
      Movie movie;
      movie.exit = look.name;
      movie.entrance = entranceName;
      ItemFixture fixture("Ab");
      fixture.stageHeightPx = 200;
      // Both effects are clones, so giving the entrance an exit leaves the registry's prototypes
      // as they were for the next round.
      std::unique_ptr<TextEffect> entrance = EffectRegistry::instance().findEntrance(entranceName)->clone();
      entrance->outEffect = prototype->clone();
      std::string stem = std::string("ExitPlayer_") + look.name + "_" + entranceName;
      // Spaces and brackets become underscores in the file name: "Blow Out" after "[None]" gives
      // ExitPlayer_Blow_Out__None_.
      for (char& c : stem)
        if (c == ' ' || c == '[' || c == ']') c = '_';
      movie.path = folder / (stem + ".swf");
      const uint16_t id = fixture.writeMovie(*entrance, movie.path, 6, kSpriteX, kSpriteY);
      ReadMovie read(movie.path);
      const DefineSpriteTag* sprite = read.sprite(id);
      ASSERT_NE(sprite, nullptr);
      // The first letter's exit starts with the removal of the entrance's instance.
      const auto events = eventsAt(*sprite, 1);
      // The first event places the entrance's instance and the second must remove it. A move at
      // this depth before the removal would land in events[1] and stop the test on the next line.
      ASSERT_GE(events.size(), 2u);
      ASSERT_NE(dynamic_cast<const RemoveObject2Tag*>(events[1].tag), nullptr);
      // Used as a player frame, this number shows the sprite frame just before the removal, so the
      // text is still at rest. For a removal in frame 20 and an exit of 24 frames, rest is player
      // frame 20 and the middle is 20 + 1 + 12 = 33, which shows sprite frame 32.
      movie.exitStart = events[1].frame;
      // Player frame p shows sprite frame p - 1.
      movie.middle = movie.exitStart + 1 + entrance->outEffect->durationFrames() / 2;
      // Lies beyond the sprite's last frame, so every letter has had its time to leave.
      movie.end = sprite->frameCount() + 5;
      movies.push_back(movie);
    }
  }
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "the SWF checking tools are not installed";
  std::vector<BatchJob> jobs;
  // The order of the frames here fixes the indices 0, 1 and 2 by which the pictures are read
  // below.
  for (const Movie& movie : movies) jobs.push_back({movie.path, {movie.exitStart, movie.middle, movie.end}});
  const std::vector<BatchResult> shown = renderBatch(jobs);
  for (size_t i = 0; i < movies.size(); ++i) {
    const Movie& movie = movies[i];
    SCOPED_TRACE(movie.exit + " after " + movie.entrance);
    ASSERT_TRUE(shown[i].ok) << shown[i].failure;
    const RenderedFrame& rest = shown[i].frames[0];
    const RenderedFrame& mid = shown[i].frames[1];
    const RenderedFrame& end = shown[i].frames[2];
    ASSERT_GT(rest.width, 0u);
    const auto restBox = inkBox(rest);
    ASSERT_TRUE(restBox) << "at rest when the exit starts";
    // Both letters at rest, the sprite at (120, 90): "A" from about x = 140.
    EXPECT_NEAR((*restBox)[0], kSpriteX + 12, 12);
    EXPECT_GT(width(*restBox), 60) << "both letters";
    for (const Look& look : looks())
      if (look.name == movie.exit) look.check(rest, mid, *restBox, inkBox(mid));
    // An empty box means no ink anywhere on the stage, so a single letter left behind fails here.
    EXPECT_FALSE(inkBox(end)) << "gone at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(AfterEntrance, ExitPlayer, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and wants each one unique, hence "FadeIn" without its space.
                           // Parameter 0 gives None_FirstHalf and 3 gives FadeIn_SecondHalf.
                           return std::string(info.param / 2 == 0 ? "None" : "FadeIn") +
                                  (info.param % 2 == 0 ? "_FirstHalf" : "_SecondHalf");
                         });

}  // namespace
