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
  auto* speedLabel = effect.ownControlOf<StaticText>(6000);
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  auto* seconds = effect.ownControlOf<StaticText>(6002);
  auto* colorLabel = effect.ownControlOf<StaticText>(6003);
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  ASSERT_TRUE(effect.displayList && speedLabel && speedEdit && seconds && colorLabel && colorButton &&
              effect.removeGroup);
  // The display list takes the first row.
  EXPECT_EQ(topOf(*effect.displayList), 10);
  EXPECT_EQ(speedLabel->id(), 6000);
  EXPECT_EQ(speedEdit->id(), 6001);
  EXPECT_EQ(seconds->id(), 6002);
  EXPECT_EQ(colorLabel->id(), 6003);
  EXPECT_EQ(textOf(*colorLabel), "Color:");
  EXPECT_EQ(colorButton->id(), 6004);
  EXPECT_EQ(colorButton->getWidth(), 32);
  EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
  EXPECT_EQ(textOf(*speedEdit), "0.30");
  EXPECT_EQ(colorButton->getColor(), 0x00FF00u);

  EXPECT_GT(topOf(*effect.removeGroup), bottomOf(*colorButton));
  const int gap = topOf(*effect.removeGroup) - bottomOf(*colorButton);

  effect.applyDelayMs = 100;
  speedEdit->setText("0.45", true);
  colorButton->setColor(0x0000FF, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 450);
  EXPECT_EQ(effect.lazerColor, 0x0000FFu);
  EXPECT_EQ(effect.applyDelayMs, 1800);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
  EXPECT_FALSE(effect.displayList || effect.removeGroup);

  // Against a panel whose Fx Out group stands the common 8 below its colour row.
  WhiteStreakEffect common;
  common.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* commonButton = common.ownControlOf<ColorButton>(6004);
  ASSERT_TRUE(commonButton && common.removeGroup);
  EXPECT_EQ(gap, topOf(*common.removeGroup) - bottomOf(*commonButton) + 12);
  common.hidePanel();
}

}  // namespace
}  // namespace quillora
