// The panels of "Flow In" and "Flow Out" (one builder, two sets of ids) and of the
// stretch of "Split Tall" and "Split Wide".
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/FlowInEffect.h"
#include "effects/exit_entrance/FlowOutEffect.h"
#include "effects/exit_entrance/SplitWideEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

// Entrance and exit have the same layout, shifted to another first id, so each control is found as
// firstId plus a fixed step. Adding a control in the middle of the builder's ids would move all
// the later steps for both effects.
TEST(SplitFlowPanels, FlowRowsIdsAndReadBack) {
  QUILLORA_NEEDS_UI();
  const struct {
    bool exit;
    int applyId;
    int firstId;
    const char* offsetX;
    const char* offsetY;
  } cases[] = {{false, 5901, 6000, "Start X:", "Start Y:"}, {true, 6001, 6100, "End X:", "End Y:"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit ? "Flow Out" : "Flow In");
    // Declared before the effect so that it is destroyed after it: the effect's controls sit on
    // this page.
    test::PageHost host;
    std::unique_ptr<FlowEffect> effect;
    if (c.exit) {
      effect = std::make_unique<FlowOutEffect>();
    } else {
      effect = std::make_unique<FlowInEffect>();
    }
    // The controls exist from here until hidePanel, so none of the pointers fetched below may be
    // used after that call.
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedLabel = effect->ownControlOf<StaticText>(c.firstId);
    auto* speed = effect->ownControlOf<EditField>(c.firstId + 1);
    auto* offsetXLabel = effect->ownControlOf<StaticText>(c.firstId + 3);
    auto* offsetX = effect->ownControlOf<EditField>(c.firstId + 4);
    auto* offsetYLabel = effect->ownControlOf<StaticText>(c.firstId + 5);
    auto* offsetY = effect->ownControlOf<EditField>(c.firstId + 6);
    auto* scaleX = effect->ownControlOf<EditField>(c.firstId + 8);
    auto* scaleYLabel = effect->ownControlOf<StaticText>(c.firstId + 9);
    auto* scaleY = effect->ownControlOf<EditField>(c.firstId + 10);
    // A single check for all of them, ahead of the first dereference. An id that is missing ends
    // the test here instead of crashing it.
    ASSERT_TRUE(effect->applyList && speedLabel && speed && offsetXLabel && offsetX && offsetYLabel &&
                offsetY && scaleX && scaleYLabel && scaleY);
    EXPECT_EQ(effect->applyList->id(), c.applyId);
    EXPECT_EQ(textOf(*offsetXLabel), c.offsetX);
    EXPECT_EQ(textOf(*offsetYLabel), c.offsetY);
    EXPECT_EQ(textOf(*scaleYLabel), "Scale Y:");
    // Only the entrance has the Fx Out controls.
    EXPECT_EQ(effect->outList != nullptr, !c.exit);
    EXPECT_EQ(textOf(*offsetX), "-50");
    EXPECT_EQ(textOf(*scaleX), "3.00");
    // The offsets share a row, the scales the one below.
    Rect x;
    Rect y;
    Rect scale;
    offsetX->getWindowRect(x);
    offsetY->getWindowRect(y);
    scaleX->getWindowRect(scale);
    EXPECT_EQ(x.top, y.top);
    // Window coordinates grow downwards, so a greater top means lower on the page.
    EXPECT_GT(scale.top, x.bottom);

    // The field is in seconds and the effect keeps milliseconds: 0.75 becomes 750. Nothing typed
    // is checked in the effect until readPanel has been called.
    speed->setText("0.75", true);
    offsetX->setText("-30", true);
    offsetY->setText("999999999", true);
    scaleX->setText("0.5", true);
    scaleY->setText("2", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 750);
    EXPECT_EQ(effect->flowX, -30);
    // Kept as typed; built within what stays within 32 bits as twips.
    EXPECT_EQ(effect->flowY, 999999999);
    // 999999999 pixels times 20 would be 19999999980 twips, far above the 32-bit limit of
    // 2147483647, so the build gets the largest allowed offset while flowY keeps the typed number.
    EXPECT_EQ(test::heldForBuild(*effect, effect->flowY), FlowEffect::kMostOffsetPx);
    // 0.5 and 2 are exact in binary, so plain equality works without a tolerance.
    EXPECT_EQ(effect->flowScaleX, 0.5);
    EXPECT_EQ(effect->flowScaleY, 2.0);
    effect->hidePanel();
    EXPECT_TRUE(effect->ownControls.empty());
    EXPECT_FALSE(effect->applyList);
  }
}

TEST(SplitFlowPanels, FlowOutAfterAWholeTextEntranceAppliesToAll) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  FlowOutEffect effect;
  // Set before showPanel, because the flag decides whether the panel gets a list of units at all.
  // With no list to read, readPanel has to settle on kAll by itself.
  effect.flags |= TextEffect::kWholeText;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_FALSE(effect.applyList);
  // 6101 is the speed field of the exit's ids, which shows that the panel was built and only the
  // list left out.
  ASSERT_TRUE(effect.ownControlOf<EditField>(6101));
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.applyUnit, TextEffect::kAll);
  effect.hidePanel();
}

TEST(SplitFlowPanels, SplitStretchRow) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  SplitWideEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // "Flow In" uses 6003 and 6004 too, for the label and field of its x offset. The lookup goes
  // through the effect's own controls, so an id has a meaning only together with its effect.
  auto* stretchLabel = effect.ownControlOf<StaticText>(6003);
  auto* stretchEdit = effect.ownControlOf<EditField>(6004);
  ASSERT_TRUE(stretchLabel && stretchEdit);
  EXPECT_EQ(textOf(*stretchLabel), "Stretch:");
  EXPECT_EQ(textOf(*stretchEdit), "8.00");
  stretchEdit->setText("2.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.stretch, 2.5);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
