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
  ASSERT_TRUE(effect.speedRow.edit && effect.pullRow.label && effect.pullRow.edit);
  EXPECT_EQ(textOf(*effect.pullRow.label), "Pull:");
  EXPECT_EQ(effect.pullRow.label->id(), 6003);
  EXPECT_EQ(effect.pullRow.edit->id(), 6004);
  EXPECT_EQ(textOf(*effect.pullRow.edit), "10.00");
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.pullAmount, 10.0);
  EXPECT_EQ(effect.speedMs, 1000);
  effect.hidePanel();

  effect.pullAmount = 2.5;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.pullRow.edit);
  EXPECT_EQ(textOf(*effect.pullRow.edit), "2.50");
  effect.pullRow.edit->setText("99999999999", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.pullAmount, StepTableEffect::kMaxScale);
  effect.hidePanel();
  EXPECT_FALSE(effect.pullRow.edit || effect.speedRow.edit);
}

TEST(StretchPanels, RubberTurnDelayReadsAloneIntoItsRange) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  RubberEffect effect;
  effect.speedMs = 1250;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.speedRow.edit && effect.delayRow.label && effect.delayRow.edit &&
              effect.delayRow.seconds);
  EXPECT_EQ(textOf(*effect.delayRow.label), "Turn Delay:");
  EXPECT_EQ(effect.delayRow.edit->id(), 6004);
  EXPECT_EQ(textOf(*effect.delayRow.seconds), "sec");
  EXPECT_EQ(textOf(*effect.speedRow.edit), "1.25");
  EXPECT_EQ(textOf(*effect.delayRow.edit), "0.50");
  // Only the delay changes; the speed reads back as shown.
  effect.delayRow.edit->setText("1.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.rubberDelayMs, 1500);
  EXPECT_EQ(effect.speedMs, 1250);
  effect.delayRow.edit->setText("-3", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.rubberDelayMs, 0);
  effect.hidePanel();
  EXPECT_FALSE(effect.delayRow.edit || effect.speedRow.edit);
}

}  // namespace
}  // namespace quillora
