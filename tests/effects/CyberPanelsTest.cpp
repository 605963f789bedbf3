// The panels of the cyber effects: "Cyber Boxes" and "Cyber Columns" take their travel in a
// digits-only edit under the filtered speed row, with the Fx Out controls 8 below; "Cyber
// Talk" has the fade speed (any text) and the colour button, the Fx Out controls 8 below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/turn_glow/CyberBoxesEffect.h"
#include "effects/turn_glow/CyberColumnsEffect.h"
#include "effects/turn_glow/CyberTalkEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

// getPosition reports both coordinates through references, so x is fetched only to be dropped.
int cyberTop(const Control& control) {
  int x = 0;
  int y = 0;
  control.getPosition(x, y);
  return y;
}

int cyberLeft(const Control& control) {
  int x = 0;
  int y = 0;
  control.getPosition(x, y);
  return x;
}

// Both effects go through the same checks, and only the default travel differs, 300 against 200.
// The shared pointer type works because the columns effect converts to CyberBoxesEffect.
TEST(CyberPanels, TravelDistanceUnderTheSpeed) {
  QUILLORA_NEEDS_UI();
  struct Case {
    // A factory rather than a finished object, so each pass of the loop starts from untouched
    // defaults.
    std::function<std::unique_ptr<CyberBoxesEffect>()> make;
    const char* distance;
  };
  const Case cases[] = {
      {[] { return std::make_unique<CyberBoxesEffect>(); }, "300"},
      {[] { return std::make_unique<CyberColumnsEffect>(); }, "200"},
  };
  for (const Case& c : cases) {
    // Declared before the effect, so the page is destroyed after the effect whose panel it holds.
    test::PageHost host;
    auto effect = c.make();
    SCOPED_TRACE(effect->name);
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedEdit = effect->ownControlOf<EditField>(6001);
    auto* distanceLabel = effect->ownControlOf<StaticText>(6003);
    auto* distanceEdit = effect->ownControlOf<EditField>(6004);
    // Stops the test here if a control is absent or of another type, since the pointers are
    // dereferenced from now on.
    ASSERT_TRUE(speedEdit && distanceLabel && distanceEdit && effect->removeGroup);
    EXPECT_EQ(textOf(*speedEdit), "0.80");
    EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
    const StaticText& label = *distanceLabel;
    const EditField& edit = *distanceEdit;
    EXPECT_EQ(textOf(label), "Travel Distance:");
    EXPECT_EQ(label.id(), 6003);
    EXPECT_EQ(label.getWidth(), 90);
    EXPECT_EQ(cyberLeft(label), 10);
    EXPECT_EQ(edit.id(), 6004);
    EXPECT_EQ(edit.getWidth(), 50);
    // The panel's left edge, the label's width and a gap of 8 put the edit at x = 108.
    EXPECT_EQ(cyberLeft(edit), 10 + 90 + 8);
    EXPECT_EQ(edit.inputFilter(), 4);
    EXPECT_EQ(textOf(edit), c.distance);
    EXPECT_EQ(cyberTop(label), cyberTop(*speedEdit) + speedEdit->getHeight() + 8);
    EXPECT_EQ(cyberTop(*effect->removeGroup), cyberTop(edit) + edit.getHeight() + 8);
    // The field holds seconds and the effect milliseconds, so 1.5 is read back as 1500.
    speedEdit->setText("1.5", true);
    distanceEdit->setText("200000000", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 1500);
    // Kept as typed; built as far as twenty times the travel fits 32 bits.
    EXPECT_EQ(effect->distance, 200000000);
    // Twenty times 200000000 is 4000000000, beyond the signed 32-bit limit of 2147483647, so the
    // build gets the cap while the field keeps the typed number.
    EXPECT_EQ(test::heldForBuild(*effect, effect->distance), CyberBoxesEffect::kMaxDistance);
    // Must come after readPanel and the last use of the control pointers, because it empties
    // ownControls.
    effect->hidePanel();
    EXPECT_TRUE(effect->ownControls.empty());
  }
}

TEST(CyberPanels, TalkHasTheFadeSpeedAndTheColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  CyberTalkEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  // Ids 6003 and 6004 also serve the travel row of the other two effects, so here the requested
  // control types tell the panels apart.
  auto* colorLabel = effect.ownControlOf<StaticText>(6003);
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  ASSERT_TRUE(speedEdit && colorLabel && colorButton && effect.removeGroup);
  EXPECT_EQ(textOf(*speedEdit), "0.50");
  EXPECT_EQ(speedEdit->inputFilter(), 0);
  EXPECT_EQ(textOf(*colorLabel), "Color:");
  EXPECT_EQ(colorLabel->id(), 6003);
  EXPECT_EQ(colorButton->id(), 6004);
  EXPECT_EQ(colorButton->getWidth(), 32);
  EXPECT_EQ(colorButton->getColor(), 0xFFFFFFFFu);
  // 8 below the colour row, whose label is its tallest control.
  const int rowBottom = std::max(cyberTop(*colorLabel) + colorLabel->getHeight(),
                                 cyberTop(*colorButton) + colorButton->getHeight());
  EXPECT_EQ(cyberTop(*effect.removeGroup), rowBottom + 8);
  speedEdit->setText("0.25", true);
  // The high byte is zero here, unlike in the initial 0xFFFFFFFF, and the value must reach
  // glowColor unchanged.
  colorButton->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.fadeSpeedMs, 250);
  EXPECT_EQ(effect.glowColor, 0x00FF00u);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
