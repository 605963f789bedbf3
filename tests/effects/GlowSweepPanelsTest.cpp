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
  auto* speedLabel = effect.ownControlOf<StaticText>(6000);
  auto* speed = effect.ownControlOf<EditField>(6001);
  auto* colorLabel = effect.ownControlOf<StaticText>(6003);
  auto* button = effect.ownControlOf<ColorButton>(6004);
  auto* scaleLabel = effect.ownControlOf<StaticText>(6005);
  auto* scale = effect.ownControlOf<EditField>(6006);
  ASSERT_TRUE(speedLabel && speed && colorLabel && button && scaleLabel && scale);
  EXPECT_EQ(textOf(*speedLabel), "Speed:");
  EXPECT_EQ(textOf(*speed), "1.00");
  EXPECT_EQ(textOf(*colorLabel), "Color:");
  EXPECT_EQ(textOf(*scaleLabel), "Scale");
  EXPECT_EQ(textOf(*scale), "3.00");
  EXPECT_EQ(button->getColor(), BlasterEffect::kDefaultBlastColor);

  // The button starts at the label's right edge, 32 wide and as high as the label; the
  // scale follows a gap later, on the same row, under the speed row.
  EXPECT_EQ(colorLabel->getWidth(), 40);
  EXPECT_EQ(button->getX(), colorLabel->getX() + 40);
  EXPECT_EQ(button->getWidth(), 32);
  EXPECT_EQ(button->getHeight(), colorLabel->getHeight());
  EXPECT_EQ(button->getY(), colorLabel->getY());
  EXPECT_EQ(scaleLabel->getX(), button->getX() + 32 + 8);
  EXPECT_EQ(scaleLabel->getY(), colorLabel->getY());
  EXPECT_EQ(scale->getWidth(), 50);
  EXPECT_EQ(colorLabel->getY(), speed->getY() + speed->getHeight() + 8);

  speed->setText("0.5", true);
  button->setColor(0x00FF00, true);
  scale->setText("1.25", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speed, 500);
  EXPECT_EQ(effect.blast_color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(effect.scale_factor, 1.25);
  // A negative scale is kept as typed; a build takes it as none.
  scale->setText("-2", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_DOUBLE_EQ(effect.scale_factor, -2.0);
  EXPECT_DOUBLE_EQ(test::heldForBuild(effect, effect.scale_factor), 0.0);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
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
