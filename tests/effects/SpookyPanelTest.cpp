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
  auto* speedLabel = effect.ownControlOf<StaticText>(6000);
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  ASSERT_TRUE(speedLabel && speedEdit && effect.removeGroup && effect.applyList && effect.displayList);
  EXPECT_FALSE(effect.ownControl(6002));
  EXPECT_EQ(speedLabel->id(), 6000);
  EXPECT_EQ(textOf(*speedLabel), "Speed:");
  EXPECT_EQ(speedEdit->id(), 6001);
  EXPECT_EQ(speedEdit->inputFilter(), 0);
  EXPECT_EQ(textOf(*speedEdit), "0.80");
  const Box label = boxOf(*speedLabel);
  const Box edit = boxOf(*speedEdit);
  EXPECT_EQ(label.right - label.left, 60);
  EXPECT_EQ(edit.right - edit.left, 100);
  EXPECT_EQ(edit.left - label.right, 8);
  EXPECT_EQ(edit.top, label.top);
  EXPECT_EQ(boxOf(*effect.removeGroup).top - edit.bottom, 20);

  // Closing the panel keeps the speed typed, without a read of its own.
  speedEdit->setText("1.5", true);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
  EXPECT_EQ(effect.speedMs, 1500);
}

}  // namespace
}  // namespace quillora
