// The panel of "Lazer Beam": no Apply To or Delay rows, the display list first, a filtered
// speed edit and the colour button, the Fx Out controls 20 below the colour row; reading
// the panel sets the delay between letters to four times the speed.
#include <gtest/gtest.h>

#include "effects/EffectTestSupport.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "effects/turn_glow/LazerBeamEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

int topOf(const Control& control) {
  int x = 0;
  int y = 0;
  control.getPosition(x, y);
  return y;
}

int bottomOf(const Control& control) {
  return topOf(control) + control.getHeight();
}

TEST(LazerBeamPanel, NoApplyRowsAndTheDelayFollowsTheSpeed) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  LazerBeamEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_FALSE(effect.applyList || effect.applyLabel || effect.delayEdit);
  ASSERT_TRUE(effect.displayList && effect.speedRow.edit && effect.speedRow.seconds &&
              effect.colorRow.label && effect.colorRow.button && effect.removeGroup);
  // The display list takes the first row.
  EXPECT_EQ(topOf(*effect.displayList), 10);
  EXPECT_EQ(effect.speedRow.label->id(), 6000);
  EXPECT_EQ(effect.speedRow.edit->id(), 6001);
  EXPECT_EQ(effect.speedRow.seconds->id(), 6002);
  EXPECT_EQ(effect.colorRow.label->id(), 6003);
  EXPECT_EQ(textOf(*effect.colorRow.label), "Color:");
  EXPECT_EQ(effect.colorRow.button->id(), 6004);
  EXPECT_EQ(effect.colorRow.button->getWidth(), 32);
  EXPECT_EQ(effect.speedRow.edit->inputFilter(), 6);
  EXPECT_EQ(textOf(*effect.speedRow.edit), "0.30");
  EXPECT_EQ(effect.colorRow.button->getColor(), 0x00FF00u);

  EXPECT_GT(topOf(*effect.removeGroup), bottomOf(*effect.colorRow.button));
  const int gap = topOf(*effect.removeGroup) - bottomOf(*effect.colorRow.button);

  effect.applyDelayMs = 100;
  effect.speedRow.edit->setText("0.45", true);
  effect.colorRow.button->setColor(0x0000FF, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 450);
  EXPECT_EQ(effect.lazerColor, 0x0000FFu);
  EXPECT_EQ(effect.applyDelayMs, 1800);
  effect.hidePanel();
  EXPECT_FALSE(effect.speedRow.edit || effect.colorRow.button || effect.displayList || effect.removeGroup);

  // Against a panel whose Fx Out group stands the common 8 below its colour row.
  WhiteStreakEffect common;
  common.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(common.colorRow.button && common.removeGroup);
  EXPECT_EQ(gap, topOf(*common.removeGroup) - bottomOf(*common.colorRow.button) + 12);
  common.hidePanel();
}

}  // namespace
}  // namespace quillora
