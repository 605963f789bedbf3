// The panel of "Spooky": the generic rows, a wide speed edit open to any text without
// "sec", the Fx Out controls 20 below it; closing the panel keeps what the edit shows.
#include <gtest/gtest.h>

#include "effects/EffectTestSupport.h"
#include "effects/shape_script/SpookyEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

Box boxOf(const Control& control) {
  Box box;
  control.getPosition(box.left, box.top);
  box.right = box.left + control.getWidth();
  box.bottom = box.top + control.getHeight();
  return box;
}

TEST(SpookyPanel, WideSpeedEditThenFxOutTwentyBelow) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  SpookyEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect.speedRow.label && effect.speedRow.edit && effect.removeGroup && effect.applyList &&
              effect.displayList);
  EXPECT_FALSE(effect.speedRow.seconds);
  EXPECT_EQ(effect.speedRow.label->id(), 6000);
  EXPECT_EQ(textOf(*effect.speedRow.label), "Speed:");
  EXPECT_EQ(effect.speedRow.edit->id(), 6001);
  EXPECT_EQ(effect.speedRow.edit->inputFilter(), 0);
  EXPECT_EQ(textOf(*effect.speedRow.edit), "0.80");
  const Box label = boxOf(*effect.speedRow.label);
  const Box edit = boxOf(*effect.speedRow.edit);
  EXPECT_EQ(label.right - label.left, 60);
  EXPECT_EQ(edit.right - edit.left, 100);
  EXPECT_EQ(edit.left - label.right, 8);
  EXPECT_EQ(edit.top, label.top);
  EXPECT_EQ(boxOf(*effect.removeGroup).top - edit.bottom, 20);

  // Closing the panel keeps the speed typed, without a read of its own.
  effect.speedRow.edit->setText("1.5", true);
  effect.hidePanel();
  EXPECT_FALSE(effect.speedRow.edit || effect.speedRow.label);
  EXPECT_EQ(effect.speedMs, 1500);
}

}  // namespace
}  // namespace quillora
