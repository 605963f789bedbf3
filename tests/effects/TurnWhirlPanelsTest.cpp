// The panels of the twist, whirlpool and wide-turn entrances: the second row with its
// check box, the input filters, and what reads back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/turn_glow/TwistEffect.h"
#include "effects/turn_glow/WhirlpoolEffect.h"
#include "effects/turn_glow/WideTurnBigEffect.h"
#include "effects/turn_glow/WideTurnEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

// The row under the speed: label, edit and "Clockwise" side by side, with their ids.
void expectClockwiseRow(const TextEffect& effect, const char* label, int labelWidth, int editWidth) {
  const auto* labelControl = effect.ownControlOf<StaticText>(6003);
  const auto* edit = effect.ownControlOf<EditField>(6004);
  const auto* check = effect.ownControlOf<CheckBox>(6005);
  // A failed ASSERT returns from this helper only, and the calling test goes on. A caller that
  // uses the same controls afterwards has to check its own pointers as well.
  ASSERT_TRUE(labelControl && edit && check);
  EXPECT_EQ(textOf(*labelControl), label);
  EXPECT_EQ(labelControl->getWidth(), labelWidth);
  EXPECT_EQ(edit->getWidth(), editWidth);
  // This row is shared by effects whose edit takes free text. An effect that sets a filter on 6004
  // cannot use this helper as it stands.
  EXPECT_EQ(edit->inputFilter(), EditField::kNoFilter);
  EXPECT_EQ(textOf(*check), "Clockwise");
  EXPECT_EQ(check->getWidth(), 80);
  EXPECT_EQ(check->getY(), edit->getY());
  // Taking 1 off the right edge lets the box touch the edit but not overlap it. With an edit at x
  // 60 and 50 wide, the last covered column is 109, so the check box may start at 110.
  EXPECT_GT(check->getX(), edit->getX() + edit->getWidth() - 1);
}

TEST(TurnWhirlPanels, TwistShowsScaleAndClockwise) {
  QUILLORA_NEEDS_UI();
  // The page is declared before the effect, so it is destroyed after it and outlives the controls
  // placed on it.
  test::PageHost host;
  TwistEffect twist;
  twist.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speed = twist.ownControlOf<EditField>(6001);
  auto* scale = twist.ownControlOf<EditField>(6004);
  auto* check = twist.ownControlOf<CheckBox>(6005);
  ASSERT_TRUE(speed && scale && check);
  expectClockwiseRow(twist, "Scale:", 40, 50);
  EXPECT_EQ(speed->inputFilter(), EditField::kNoFilter);
  EXPECT_EQ(textOf(*scale), "7.00");
  EXPECT_TRUE(check->isChecked());
  // All three values differ from the defaults checked above, so a readPanel that left a field
  // alone would show up below.
  scale->setText("2.5", true);
  speed->setText("1.25", true);
  check->setChecked(false, true);
  EXPECT_TRUE(twist.readPanel());
  EXPECT_EQ(twist.scale_factor, 2.5);
  // The speed is typed in seconds and kept in milliseconds: 1.25 becomes 1250.
  EXPECT_EQ(twist.speedMs, 1250);
  EXPECT_FALSE(twist.clockwise);
  twist.hidePanel();
  // Hiding empties the effect's list of controls, so the pointers fetched above are not used past
  // this point.
  EXPECT_TRUE(twist.ownControls.empty());
}

TEST(TurnWhirlPanels, WhirlpoolShowsRadiusAndClockwise) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  WhirlpoolEffect whirl;
  whirl.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* label = whirl.ownControlOf<StaticText>(6003);
  auto* radius = whirl.ownControlOf<EditField>(6004);
  auto* check = whirl.ownControlOf<CheckBox>(6005);
  ASSERT_TRUE(label && radius && check);
  EXPECT_EQ(textOf(*label), "Radius:");
  EXPECT_EQ(label->getWidth(), 50);
  EXPECT_EQ(radius->getWidth(), 40);
  EXPECT_EQ(radius->inputFilter(), EditField::kNoFilter);
  EXPECT_EQ(textOf(*check), "Clockwise");
  EXPECT_EQ(check->getWidth(), 80);
  EXPECT_EQ(check->getY(), radius->getY());
  EXPECT_GT(check->getX(), radius->getX() + radius->getWidth() - 1);
  EXPECT_EQ(textOf(*radius), "50");
  // An emptied edit is the edge case here: readPanel still succeeds and stores 0 rather than
  // keeping the default of 50.
  radius->setText("", true);
  check->setChecked(false, true);
  EXPECT_TRUE(whirl.readPanel());
  EXPECT_EQ(whirl.distance, 0);
  EXPECT_FALSE(whirl.clockwise);
  whirl.hidePanel();
  EXPECT_TRUE(whirl.ownControls.empty());
}

TEST(TurnWhirlPanels, WideTurnFiltersItsEditsAndWideTurnBigDoesNot) {
  QUILLORA_NEEDS_UI();
  {
    // Each effect gets a block and a page of its own, because both panels use the same control ids
    // and the first must be gone before the second is shown.
    test::PageHost host;
    WideTurnEffect wide;
    wide.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(wide.ownControlOf<StaticText>(6003) && wide.ownControlOf<EditField>(6004));
    EXPECT_EQ(textOf(*wide.ownControlOf<StaticText>(6003)), "Radius:");
    EXPECT_EQ(wide.ownControlOf<StaticText>(6003)->getWidth(), 50);
    EXPECT_EQ(wide.ownControlOf<EditField>(6004)->getWidth(), 40);
    EXPECT_EQ(wide.ownControlOf<EditField>(6001)->inputFilter(), EditField::kSignedDecimal);
    EXPECT_EQ(wide.ownControlOf<EditField>(6004)->inputFilter(), 4);
    wide.hidePanel();
  }
  {
    test::PageHost host;
    WideTurnBigEffect big;
    big.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(big.ownControlOf<EditField>(6004));
    // Same ids as in the block above, but here neither edit restricts typing, so the conversion in
    // readPanel has to cope with words.
    EXPECT_EQ(big.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
    EXPECT_EQ(big.ownControlOf<EditField>(6004)->inputFilter(), EditField::kNoFilter);
    // Any text may be typed; what is not a number reads as 0.
    big.ownControlOf<EditField>(6004)->setText("wide", true);
    EXPECT_TRUE(big.readPanel());
    EXPECT_EQ(big.distance, 0);
    big.hidePanel();
  }
}

}  // namespace
}  // namespace quillora
