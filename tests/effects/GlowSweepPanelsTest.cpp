// The panels of "Blaster" (speed, colour and scale) and of "Cyber Type" and "Scan" (speed
// and colour): where their rows stand, what they show and what they read back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/turn_glow/Blaster2Effect.h"
#include "effects/turn_glow/BlasterEffect.h"
#include "effects/turn_glow/CyberTypeEffect.h"
#include "effects/turn_glow/ScanEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

TEST(GlowSweepPanels, BlasterColourButtonAbutsItsLabelBeforeTheScale) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  Blaster2Effect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.speedRow.edit && effect.colorRow.label && effect.colorRow.button &&
              effect.scaleRow.label && effect.scaleRow.edit);
  EXPECT_EQ(textOf(*effect.speedRow.label), "Speed:");
  EXPECT_EQ(textOf(*effect.speedRow.edit), "1.00");
  EXPECT_EQ(textOf(*effect.colorRow.label), "Color:");
  EXPECT_EQ(textOf(*effect.scaleRow.label), "Scale");
  EXPECT_EQ(textOf(*effect.scaleRow.edit), "3.00");
  EXPECT_EQ(effect.colorRow.label->id(), 6003);
  EXPECT_EQ(effect.colorRow.button->id(), 6004);
  EXPECT_EQ(effect.scaleRow.label->id(), 6005);
  EXPECT_EQ(effect.scaleRow.edit->id(), 6006);
  EXPECT_EQ(effect.colorRow.button->getColor(), BlasterEffect::kDefaultBlastColor);

  // The button starts at the label's right edge, 32 wide and as high as the label; the
  // scale follows a gap later, on the same row, under the speed row.
  const StaticText& label = *effect.colorRow.label;
  const ColorButton& button = *effect.colorRow.button;
  EXPECT_EQ(label.getWidth(), 40);
  EXPECT_EQ(button.getX(), label.getX() + 40);
  EXPECT_EQ(button.getWidth(), 32);
  EXPECT_EQ(button.getHeight(), label.getHeight());
  EXPECT_EQ(button.getY(), label.getY());
  EXPECT_EQ(effect.scaleRow.label->getX(), button.getX() + 32 + 8);
  EXPECT_EQ(effect.scaleRow.label->getY(), label.getY());
  EXPECT_EQ(effect.scaleRow.edit->getWidth(), 50);
  EXPECT_EQ(label.getY(), effect.speedRow.edit->getY() + effect.speedRow.edit->getHeight() + 8);

  effect.speedRow.edit->setText("0.5", true);
  effect.colorRow.button->setColor(0x00FF00, true);
  effect.scaleRow.edit->setText("1.25", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speed, 500);
  EXPECT_EQ(effect.blast_color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(effect.scale_factor, 1.25);
  // A negative scale is taken as none.
  effect.scaleRow.edit->setText("-2", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_DOUBLE_EQ(effect.scale_factor, 0.0);
  effect.hidePanel();
  EXPECT_FALSE(effect.speedRow.edit || effect.colorRow.button || effect.scaleRow.edit);
}

TEST(GlowSweepPanels, CyberTypeAndScanShowSpeedAndColour) {
  QUILLORA_NEEDS_UI();
  struct Case {
    const char* label;
    SpeedColorEffect* effect;
  };
  CyberTypeEffect cyber;
  ScanEffect scan;
  for (const Case& c : {Case{"Cyber Type", &cyber}, Case{"Scan", &scan}}) {
    SCOPED_TRACE(c.label);
    test::PageHost host;
    SpeedColorEffect& effect = *c.effect;
    effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedLabel = effect.ownControlOf<StaticText>(6000);
    auto* speedEdit = effect.ownControlOf<EditField>(6001);
    auto* seconds = effect.ownControlOf<StaticText>(6002);
    auto* colorLabel = effect.ownControlOf<StaticText>(6003);
    auto* colorButton = effect.ownControlOf<ColorButton>(6004);
    ASSERT_TRUE(speedLabel && speedEdit && seconds && colorLabel && colorButton);
    EXPECT_EQ(speedLabel->id(), 6000);
    EXPECT_EQ(speedEdit->id(), 6001);
    EXPECT_EQ(textOf(*seconds), "sec");
    EXPECT_EQ(seconds->id(), 6002);
    EXPECT_EQ(textOf(*colorLabel), "Color:");
    EXPECT_EQ(colorLabel->id(), 6003);
    EXPECT_EQ(colorButton->id(), 6004);
    EXPECT_EQ(textOf(*speedEdit), "1.00");
    speedEdit->setText("2.25", true);
    colorButton->setColor(0x123456, true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.fadeSpeedMs, 2250);
    EXPECT_EQ(effect.color, 0x123456u);
    effect.hidePanel();
    EXPECT_TRUE(effect.ownControls.empty());
  }
}

}  // namespace
}  // namespace quillora
