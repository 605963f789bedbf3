// The panels of the stored-graphic effects: a filtered speed edit, the colour button and,
// for "Ping", the "Random Ping" check box; the Fx Out controls 20 below the last own row.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/shape_script/BallEffect.h"
#include "effects/shape_script/BlastEffect.h"
#include "effects/shape_script/FenceEffect.h"
#include "effects/shape_script/FireEffect.h"
#include "effects/shape_script/PingEffect.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

// Shows each effect's panel on a test page, looks up its controls by number, compares their
// starting values, then edits them and expects readPanel() to carry the edits into the effect's
// fields. hidePanel() comes last and must leave ownControls empty. The place of the Fx Out group
// is judged against a reference: a second effect's panel, ending in the same kind of control, is
// measured first, and the tested panel must stand 12 further apart.
int bottomOf(const Control& control) {
  int x = 0;
  int y = 0;
  control.getPosition(x, y);
  return y + control.getHeight();
}

int topOf(const Control& control) {
  int x = 0;
  int y = 0;
  control.getPosition(x, y);
  return y;
}

// How far below the control the Fx Out group stands in a panel with the common gap of 8.
int commonFxOutGap(TextEffect& effect, const std::function<const Control*()>& lastRow) {
  // The last row is passed as a function because its control can be looked up only once
  // showPanel() has run. Both positions are read before hidePanel(). A missing group or row gives
  // -1, which the callers' ASSERT_GT(common, 0) turns into a failure.
  test::PageHost host;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  const int gap = effect.removeGroup && lastRow() ? topOf(*effect.removeGroup) - bottomOf(*lastRow()) : -1;
  effect.hidePanel();
  return gap;
}

// Reference for panels whose last full row is the colour button; measuring from the same kind of
// control lets its height count alike on both sides.
int colourRowGap() {
  WhiteStreakEffect effect;
  return commonFxOutGap(effect, [&effect] { return effect.ownControlOf<ColorButton>(6004); });
}

// The same reference for a panel that ends in the speed edit.
int speedRowGap() {
  BounceEffect effect;
  return commonFxOutGap(effect, [&effect] { return effect.ownControlOf<EditField>(6001); });
}

TEST(StoredGraphicPanels, SpeedAndColourWithFxOutTwentyBelow) {
  QUILLORA_NEEDS_UI();
  struct Case {
    std::function<std::unique_ptr<SpeedColorEffect>()> make;
    const char* speed;
  };
  const Case cases[] = {
      {[] { return std::make_unique<BallEffect>(); }, "0.80"},
      {[] { return std::make_unique<BlastEffect>(); }, "0.80"},
      {[] { return std::make_unique<FenceEffect>(); }, "2.00"},
  };
  const int common = colourRowGap();
  ASSERT_GT(common, 0);
  for (const Case& c : cases) {
    // Declared before the effect, so the page outlives it even when an assertion leaves the test
    // with the panel still shown.
    test::PageHost host;
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedEdit = effect->ownControlOf<EditField>(6001);
    auto* colorButton = effect->ownControlOf<ColorButton>(6004);
    ASSERT_TRUE(speedEdit && colorButton && effect->removeGroup);
    EXPECT_EQ(textOf(*speedEdit), c.speed);
    EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
    EXPECT_EQ(colorButton->id(), 6004);
    EXPECT_EQ(colorButton->getColor(), 0xFFFFFFFFu);
    // The common gap of 8 plus 12 makes the 20 expected here.
    EXPECT_EQ(topOf(*effect->removeGroup) - bottomOf(*colorButton), common + 12);
    speedEdit->setText("1.25", true);
    colorButton->setColor(0x000080, true);
    EXPECT_TRUE(effect->readPanel());
    // The edit holds seconds and the field milliseconds: 1.25 becomes 1250.
    EXPECT_EQ(effect->fadeSpeedMs, 1250);
    EXPECT_EQ(effect->color, 0x000080u);
    effect->hidePanel();
    EXPECT_TRUE(effect->ownControls.empty());
  }
}

TEST(StoredGraphicPanels, FireHasTheSpeedAlone) {
  QUILLORA_NEEDS_UI();
  const int common = speedRowGap();
  ASSERT_GT(common, 0);
  test::PageHost host;
  FireEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  // Control 6002 only has to exist; the edit and the group are dereferenced below, so a null must
  // stop the test here.
  ASSERT_TRUE(speedEdit && effect.ownControl(6002) && effect.removeGroup);
  EXPECT_EQ(textOf(*speedEdit), "0.30");
  EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
  // With no colour button, the distance counts from the speed edit.
  EXPECT_EQ(topOf(*effect.removeGroup) - bottomOf(*speedEdit), common + 12);
  speedEdit->setText("0.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 500);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(StoredGraphicPanels, PingHasTheRandomPingCheckBox) {
  QUILLORA_NEEDS_UI();
  const int common = colourRowGap();
  ASSERT_GT(common, 0);
  test::PageHost host;
  PingEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  auto* randomCheck = effect.ownControlOf<CheckBox>(6005);
  ASSERT_TRUE(speedEdit && colorButton && randomCheck && effect.removeGroup);
  EXPECT_EQ(textOf(*speedEdit), "0.50");
  // The whole value is compared: here the top byte is zero, while the effects in the table above
  // start with 0xFF there.
  EXPECT_EQ(colorButton->getColor(), 0xFFFFFFu);
  EXPECT_EQ(randomCheck->id(), 6005);
  EXPECT_EQ(textOf(*randomCheck), "Random Ping");
  EXPECT_TRUE(randomCheck->isChecked());
  // Its designed width, or more where the toolkit needs more for its label.
  EXPECT_GE(randomCheck->getWidth(), 90);
  // Still measured from the colour button: the check box must not push the group further down.
  EXPECT_EQ(topOf(*effect.removeGroup) - bottomOf(*colorButton), common + 12);
  // The box starts checked, so clearing it shows that readPanel() really transfers the state.
  randomCheck->setChecked(false, true);
  colorButton->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_FALSE(effect.randomPing);
  EXPECT_EQ(effect.pingColor, 0x00FF00u);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
