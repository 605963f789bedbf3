// The panels of the letter-copy entrances with parameters of their own: "Shadow Trail"
// (count and start), "Lift Shadow" (offsets and colour) and the "Sprint" effects, whose
// bend speed has no place on the panel and must survive it.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/LiftShadowEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

// Each test shows an effect's panel on a host page, looks the controls up by number, types into
// them and has readPanel carry the text into the effect's fields, which are then compared.
// showPanel has to come first, since the lookups need the controls it puts up. Effect and host are
// local to each test, so nothing typed in one reaches another.
TEST(LetterCopyPanels, ShadowTrailCountAndStart) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ShadowTrailEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* countEdit = effect.ownControlOf<EditField>(6004);
  auto* xEdit = effect.ownControlOf<EditField>(6006);
  auto* yEdit = effect.ownControlOf<EditField>(6008);
  auto* countLabel = effect.ownControlOf<StaticText>(6003);
  auto* xLabel = effect.ownControlOf<StaticText>(6005);
  auto* yLabel = effect.ownControlOf<StaticText>(6007);
  // Field 6001 is only checked for presence; the other pointers are dereferenced below, so a
  // missing control must end the test here.
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001) && countEdit && xEdit && yEdit && countLabel && xLabel &&
              yLabel);
  EXPECT_EQ(textOf(*countLabel), "Max Shadows:");
  EXPECT_EQ(textOf(*xLabel), "Start X:");
  EXPECT_EQ(textOf(*yLabel), "Start Y:");
  EXPECT_EQ(textOf(*countEdit), "5");
  EXPECT_EQ(textOf(*xEdit), "-100");
  // Start X and Start Y share a row.
  Rect xRect;
  Rect yRect;
  xEdit->getWindowRect(xRect);
  yEdit->getWindowRect(yRect);
  EXPECT_EQ(xRect.top, yRect.top);
  EXPECT_GT(yRect.left, xRect.right);

  // Kept as typed; a build holds the count.
  const struct {
    const char* typed;
    int32_t shadows;
    // 99999999999 does not fit in 32 bits: the reading stops at 2147483647 and the build lowers
    // that to 100. Empty text reads as 0 and stays 0.
    int32_t built;
  } counts[] = {{"3", 3, 3}, {"99999999999", 2147483647, 100}, {"", 0, 0}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.typed);
    countEdit->setText(c.typed, true);
    xEdit->setText("-40", true);
    yEdit->setText("25", true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.maxShadows, c.shadows);
    // The field was compared just before, so the limit of 100 is seen to come from the build and
    // not from the reading.
    EXPECT_EQ(test::heldForBuild(effect, effect.maxShadows), c.built);
    EXPECT_EQ(effect.shadowX, -40);
    EXPECT_EQ(effect.shadowY, 25);
  }
  effect.hidePanel();
  // The control pointers taken above are not used past hidePanel, which empties the list they were
  // found in.
  EXPECT_TRUE(effect.ownControls.empty());
}

// Control numbers belong to one panel: 6004 is the shadow count in "Shadow Trail" but the X offset
// here.
TEST(LetterCopyPanels, LiftShadowOffsetsAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  LiftShadowEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* xEdit = effect.ownControlOf<EditField>(6004);
  auto* yEdit = effect.ownControlOf<EditField>(6006);
  auto* colorButton = effect.ownControlOf<ColorButton>(6008);
  auto* xLabel = effect.ownControlOf<StaticText>(6003);
  auto* yLabel = effect.ownControlOf<StaticText>(6005);
  auto* colorLabel = effect.ownControlOf<StaticText>(6007);
  ASSERT_TRUE(xEdit && yEdit && colorButton && xLabel && yLabel && colorLabel);
  // Offsets may be negative, so the filter has to admit a sign; the -7 below covers the reading.
  EXPECT_EQ(xEdit->inputFilter(), EditField::kSignedInteger);
  EXPECT_EQ(textOf(*xLabel), "X Offset:");
  EXPECT_EQ(textOf(*yLabel), "Y Offset:");
  EXPECT_EQ(textOf(*colorLabel), "Color:");
  // Compared before setColor, while the button still shows what showPanel gave it.
  EXPECT_EQ(colorButton->getColor(), LiftShadowEffect::kDefaultShadowColor);
  xEdit->setText("-7", true);
  yEdit->setText("12", true);
  colorButton->setColor(0x0000FF, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.shadowX, -7);
  EXPECT_EQ(effect.shadowY, 12);
  EXPECT_EQ(effect.shadowColor, 0x0000FFu);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(LetterCopyPanels, SprintBendSpeedSurvivesThePanel) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  SprintFromLeftEffect effect;
  // Set before showPanel, so that a change made by either showing or reading the panel would be
  // noticed.
  effect.bendSpeedMs = 450;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001));
  // The first field after the speed on the other two panels is 6004; here it must be absent.
  EXPECT_FALSE(effect.ownControlOf<EditField>(6004));
  effect.ownControlOf<EditField>(6001)->setText("0.8", true);
  EXPECT_TRUE(effect.readPanel());
  // The panel takes seconds and the effect keeps milliseconds: 0.8 becomes 800.
  EXPECT_EQ(effect.speedMs, 800);
  EXPECT_EQ(effect.bendSpeedMs, 450);
  effect.hidePanel();
}

}  // namespace
}  // namespace quillora
