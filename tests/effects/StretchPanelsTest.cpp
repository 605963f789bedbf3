// The panels of the stretch entrances with a second value: the pull of "Pulled Left" and
// "Pulled Right", and the turn delay of "Rubber", shown and read back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/PulledLeftEffect.h"
#include "effects/bounce_motion_stretch/RubberEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

TEST(StretchPanels, PullShowsTwoDecimalsAndReadsBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  PulledLeftEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* pullLabel = effect.ownControlOf<StaticText>(6003);
  auto* pullEdit = effect.ownControlOf<EditField>(6004);
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001) && pullLabel && pullEdit);
  EXPECT_EQ(textOf(*pullLabel), "Pull:");
  EXPECT_EQ(textOf(*pullEdit), "10.00");
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.pullAmount, 10.0);
  EXPECT_EQ(effect.speedMs, 1000);
  effect.hidePanel();

  effect.pullAmount = 2.5;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  pullEdit = effect.ownControlOf<EditField>(6004);
  ASSERT_TRUE(pullEdit);
  EXPECT_EQ(textOf(*pullEdit), "2.50");
  // Kept as typed; a build takes it within the largest scale.
  pullEdit->setText("99999999999", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.pullAmount, 99999999999.0);
  EXPECT_EQ(test::heldForBuild(effect, effect.pullAmount), StepTableEffect::kMaxScale);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(StretchPanels, RubberTurnDelayReadsAloneIntoItsRange) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  RubberEffect effect;
  effect.speedMs = 1250;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  auto* delayLabel = effect.ownControlOf<StaticText>(6003);
  auto* delayEdit = effect.ownControlOf<EditField>(6004);
  auto* delaySeconds = effect.ownControlOf<StaticText>(6005);
  ASSERT_TRUE(speedEdit && delayLabel && delayEdit && delaySeconds);
  EXPECT_EQ(textOf(*delayLabel), "Turn Delay:");
  EXPECT_EQ(textOf(*delaySeconds), "sec");
  EXPECT_EQ(textOf(*speedEdit), "1.25");
  EXPECT_EQ(textOf(*delayEdit), "0.50");
  // Only the delay changes; the speed reads back as shown.
  delayEdit->setText("1.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.rubberDelayMs, 1500);
  EXPECT_EQ(effect.speedMs, 1250);
  delayEdit->setText("-3", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.rubberDelayMs, 0);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
