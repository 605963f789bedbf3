// The bodies effect classes share: timing from the speed and seconds in the panel.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/EffectCommon.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "support/TestSupport.h"
#include "swf/SwfFileWriter.h"

namespace quillora {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct DurationCase {
  const char* label;
  // Taking the effect as an argument lets the frame counts, which need its movie, share one table
  // with the millisecond rules, which ignore it.
  std::function<int32_t(const TextEffect&)> duration;
  int32_t expected;
};

TEST(EffectCommon, DurationsFollowTheSpeedAtTheBuildsFrameRate) {
  SwfFileWriter movie;
  movie.setHeader(400 * 20, 120 * 20, 12, 6);
  TextEffect effect;
  // The effect borrows the movie to learn the frame rate of 12 set in the header.
  effect.swfTarget = &movie;
  // At 12 fps: 500 ms is 6 frames, 250 ms 3, 125 ms 1.5 -> 2.
  const DurationCase cases[] = {
      {"frames", [](const TextEffect& e) { return EffectCommon::durationFramesFromSpeed(e, 500); }, 6},
      {"twice", [](const TextEffect& e) { return EffectCommon::durationFramesTwiceSpeed(e, 125); }, 4},
      {"stairs even", [](const TextEffect& e) { return EffectCommon::durationFramesStairs(e, 500); }, 18},
      {"stairs odd", [](const TextEffect& e) { return EffectCommon::durationFramesStairs(e, 250); }, 7},
      {"negative speed", [](const TextEffect& e) { return EffectCommon::durationFramesFromSpeed(e, -1); }, 0},
      {"fixed", [](const TextEffect&) { return EffectCommon::durationFramesFixed34(); }, 34},
      {"one", [](const TextEffect&) { return EffectCommon::durationFramesOne(); }, 1},
      {"ms", [](const TextEffect&) { return EffectCommon::durationMsFromSpeed(700); }, 700},
      {"ms twice", [](const TextEffect&) { return EffectCommon::durationMsTwiceSpeed(700); }, 1400},
      {"ms sprint", [](const TextEffect&) { return EffectCommon::durationMsSprint(700, 300); }, 1300},
      {"ms stairs", [](const TextEffect&) { return EffectCommon::durationMsStairs(501); }, 1501},
      {"ms fixed", [](const TextEffect&) { return EffectCommon::durationMsFixed3000(); }, 3000},
      // A speed from a file near the top of the range saturates instead of wrapping.
      {"ms saturates", [](const TextEffect&) { return EffectCommon::durationMsTwiceSpeed(kMax / 2 + 1); },
       kMax},
      {"frames saturate", [](const TextEffect& e) { return EffectCommon::durationFramesTwiceSpeed(e, kMax); },
       2 * 65535},
      {"ms sprint saturates", [](const TextEffect&) { return EffectCommon::durationMsSprint(kMax, kMax); },
       kMax},
  };
  // Rounding comes before multiplying: twice 125 ms is 2 x 2 = 4 frames, not 250 ms as 3. The
  // stairs values fit n plus four times the whole half of n: 3 frames give 3 + 4 = 7, 6 give 6 +
  // 12 = 18, and 501 ms give 501 + 1000 = 1501. A frame count stops at 65535 before it is doubled.
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.duration(effect), c.expected);
  }
  effect.swfTarget = nullptr;
}

TEST(EffectCommon, SpeedsShowAsSecondsAndReadBackAsMilliseconds) {
  QUILLORA_NEEDS_UI();
  // The page is declared before the edit, so the edit is destroyed first, while its parent still
  // exists.
  test::PageHost host;
  EditField edit;
  ASSERT_TRUE(edit.create(&host.page, EffectCommon::kSpeedEditId, Rect{10, 10, 60, 30}, ""));
  char text[64];
  EffectCommon::showSeconds(&edit, 1000);
  edit.getText(text, sizeof text);
  EXPECT_STREQ(text, "1.00");
  EffectCommon::showSeconds(&edit, 1250);
  edit.getText(text, sizeof text);
  EXPECT_STREQ(text, "1.25");

  const struct {
    const char* typed;
    int32_t ms;
  } speeds[] = {{"1.25", 1250}, {"0.0015", 1}, {"", 0}, {"-1", 0}, {"1e12", kMax}, {"2", 2000}};
  // Fractions of a millisecond are cut off, so 0.0015 s gives 1. Empty and negative input give 0,
  // and a value too large for 32 bits gives the maximum.
  for (const auto& c : speeds) {
    SCOPED_TRACE(c.typed);
    edit.setText(c.typed, true);
    EXPECT_EQ(EffectCommon::readSeconds(&edit), c.ms);
  }
}

}  // namespace
}  // namespace quillora
