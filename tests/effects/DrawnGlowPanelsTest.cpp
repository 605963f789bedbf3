// The panels of the drawn glow effects: the speed in seconds and one colour, or two for
// "Explode In", shown and read back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/shape_script/ExplodeInEffect.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

TEST(DrawnGlowPanels, SpeedAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  WhiteStreakEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.speedRow.label && effect.speedRow.edit && effect.colorRow.label &&
              effect.colorRow.button);
  EXPECT_EQ(textOf(*effect.speedRow.label), "Speed:");
  EXPECT_EQ(effect.speedRow.edit->id(), 6001);
  EXPECT_EQ(textOf(*effect.speedRow.edit), "0.80");
  EXPECT_EQ(textOf(*effect.colorRow.label), "Color:");
  EXPECT_EQ(effect.colorRow.button->id(), 6004);
  effect.speedRow.edit->setText("1.5", true);
  effect.colorRow.button->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.fadeSpeedMs, 1500);
  EXPECT_EQ(effect.color, 0x00FF00u);
  effect.hidePanel();
  EXPECT_FALSE(effect.speedRow.edit || effect.colorRow.button);
}

TEST(DrawnGlowPanels, ExplodeInHasTwoColourButtons) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ExplodeInEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.colorRow.button && effect.secondColorButton);
  EXPECT_EQ(effect.colorRow.button->id(), 6004);
  EXPECT_EQ(effect.secondColorButton->id(), 6006);
  EXPECT_EQ(effect.colorRow.button->getColor(), 0x0080FFu);
  EXPECT_EQ(effect.secondColorButton->getColor(), 0x64FFFFu);
  effect.secondColorButton->setColor(0x123456, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.blast2Color, 0x123456u);
  EXPECT_EQ(effect.color, 0x0080FFu);
  effect.hidePanel();
  EXPECT_FALSE(effect.secondColorButton || effect.colorRow.button);
}

}  // namespace
}  // namespace quillora
