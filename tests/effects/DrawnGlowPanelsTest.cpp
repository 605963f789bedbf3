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

// The test plays the user: it finds the panel's controls by id, checks what showPanel() put in
// them, changes them, and lets readPanel() carry the new values back into the effect.
TEST(DrawnGlowPanels, SpeedAndColour) {
  QUILLORA_NEEDS_UI();
  // The host is declared before the effect and so destroyed after it, which keeps the page given
  // to showPanel() alive for the effect's whole life.
  test::PageHost host;
  WhiteStreakEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedLabel = effect.ownControlOf<StaticText>(6000);
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  auto* colorLabel = effect.ownControlOf<StaticText>(6003);
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  ASSERT_TRUE(speedLabel && speedEdit && colorLabel && colorButton);
  EXPECT_EQ(textOf(*speedLabel), "Speed:");
  EXPECT_EQ(speedEdit->id(), 6001);
  EXPECT_EQ(textOf(*speedEdit), "0.80");
  EXPECT_EQ(textOf(*colorLabel), "Color:");
  EXPECT_EQ(colorButton->id(), 6004);
  // The edit field holds seconds and the effect milliseconds, so the typed 1.5 must come back from
  // readPanel() as 1500.
  speedEdit->setText("1.5", true);
  colorButton->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.fadeSpeedMs, 1500);
  EXPECT_EQ(effect.color, 0x00FF00u);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(DrawnGlowPanels, ExplodeInHasTwoColourButtons) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ExplodeInEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  auto* secondColorButton = effect.ownControlOf<ColorButton>(6006);
  ASSERT_TRUE(colorButton && secondColorButton);
  EXPECT_EQ(colorButton->id(), 6004);
  EXPECT_EQ(secondColorButton->id(), 6006);
  EXPECT_EQ(colorButton->getColor(), 0x0080FFu);
  EXPECT_EQ(secondColorButton->getColor(), 0x64FFFFu);
  // Changing the second button alone shows that readPanel() keeps the two colours apart:
  // blast2Color takes 0x123456 while color stays 0x0080FF.
  secondColorButton->setColor(0x123456, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.blast2Color, 0x123456u);
  EXPECT_EQ(effect.color, 0x0080FFu);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
