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

TEST(LetterCopyPanels, ShadowTrailCountAndStart) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ShadowTrailEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.speedRow.edit && effect.countRow.edit && effect.xRow.edit && effect.yRow.edit);
  EXPECT_EQ(textOf(*effect.countRow.label), "Max Shadows:");
  EXPECT_EQ(textOf(*effect.xRow.label), "Start X:");
  EXPECT_EQ(textOf(*effect.yRow.label), "Start Y:");
  EXPECT_EQ(effect.countRow.edit->id(), 6004);
  EXPECT_EQ(effect.xRow.edit->id(), 6006);
  EXPECT_EQ(effect.yRow.edit->id(), 6008);
  EXPECT_EQ(textOf(*effect.countRow.edit), "5");
  EXPECT_EQ(textOf(*effect.xRow.edit), "-100");
  // Start X and Start Y share a row.
  Rect xRect;
  Rect yRect;
  effect.xRow.edit->getWindowRect(xRect);
  effect.yRow.edit->getWindowRect(yRect);
  EXPECT_EQ(xRect.top, yRect.top);
  EXPECT_GT(yRect.left, xRect.right);

  const struct {
    const char* typed;
    int32_t shadows;
  } counts[] = {{"3", 3}, {"99999999999", 100}, {"", 0}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.typed);
    effect.countRow.edit->setText(c.typed, true);
    effect.xRow.edit->setText("-40", true);
    effect.yRow.edit->setText("25", true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.maxShadows, c.shadows);
    EXPECT_EQ(effect.shadowX, -40);
    EXPECT_EQ(effect.shadowY, 25);
  }
  effect.hidePanel();
  EXPECT_FALSE(effect.countRow.edit || effect.xRow.edit || effect.yRow.edit || effect.speedRow.edit);
}

TEST(LetterCopyPanels, LiftShadowOffsetsAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  LiftShadowEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.xRow.edit && effect.yRow.edit && effect.colorRow.button);
  EXPECT_EQ(textOf(*effect.xRow.label), "X Offset:");
  EXPECT_EQ(textOf(*effect.yRow.label), "Y Offset:");
  EXPECT_EQ(textOf(*effect.colorRow.label), "Color:");
  EXPECT_EQ(effect.xRow.edit->id(), 6004);
  EXPECT_EQ(effect.yRow.edit->id(), 6006);
  EXPECT_EQ(effect.colorRow.button->id(), 6008);
  EXPECT_EQ(effect.colorRow.button->getColor(), LiftShadowEffect::kDefaultShadowColor);
  effect.xRow.edit->setText("-7", true);
  effect.yRow.edit->setText("12", true);
  effect.colorRow.button->setColor(0x0000FF, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.shadowX, -7);
  EXPECT_EQ(effect.shadowY, 12);
  EXPECT_EQ(effect.shadowColor, 0x0000FFu);
  effect.hidePanel();
  EXPECT_FALSE(effect.xRow.edit || effect.yRow.edit || effect.colorRow.button);
}

TEST(LetterCopyPanels, SprintBendSpeedSurvivesThePanel) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  SprintFromLeftEffect effect;
  effect.bendSpeedMs = 450;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001));
  EXPECT_FALSE(effect.ownControlOf<EditField>(6004));
  effect.ownControlOf<EditField>(6001)->setText("0.8", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 800);
  EXPECT_EQ(effect.bendSpeedMs, 450);
  effect.hidePanel();
}

}  // namespace
}  // namespace quillora
