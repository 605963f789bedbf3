// The panels of the swinging entrances and of "Line Drop": their rows, ids and filters, the
// values shown, and the values read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/bounce_motion_stretch/FlagEffect.h"
#include "effects/bounce_motion_stretch/FloaterEffect.h"
#include "effects/bounce_motion_stretch/LineDropEffect.h"
#include "effects/bounce_motion_stretch/SurfinEffect.h"
#include "effects/bounce_motion_stretch/SwayEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::textOf;

// Hands back a factory instead of an object, so that the case table can hold different effect
// types in one column and each case builds a fresh effect inside the loop. The result is converted
// to the shared base, which is what the test body works on.
template <class Effect>
std::function<std::unique_ptr<SwingTableEffect>()> make() {
  return [] { return std::unique_ptr<SwingTableEffect>(std::make_unique<Effect>()); };
}

// The caption, ids and digits-only filter of a row, and the text it shows.
void expectSwingRow(const TextEffect& effect, const char* caption, int labelId, const char* shown) {
  // A row is found from its label's id alone: the edit stands at the next id, so 6003 leads to
  // 6004. The assertion below leaves only this helper when a control is absent; the calling test
  // goes on, so it has to check the pointers it uses itself.
  SCOPED_TRACE(caption);
  auto* label = effect.ownControlOf<StaticText>(labelId);
  auto* edit = effect.ownControlOf<EditField>(labelId + 1);
  ASSERT_TRUE(label && edit);
  EXPECT_EQ(textOf(*label), caption);
  EXPECT_EQ(edit->inputFilter(), 4);
  EXPECT_EQ(textOf(*edit), shown);
}

// Each case runs a whole round: show the panel, check its rows, type new values, read them back
// and hide it. The effects share ids 6000 to 6008 and differ only in which travel rows exist.
TEST(SwingPanels, RowsShowTheSwingAndReadItBack) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  const struct {
    const char* label;
    std::function<std::unique_ptr<SwingTableEffect>()> make;
    bool xTravel;
    bool yTravel;
  } cases[] = {
      {"Flag", make<FlagEffect>(), true, true},
      {"Surfin", make<SurfinEffect>(), false, true},
      {"Floater", make<FloaterEffect>(), false, false},
      {"Sway", make<SwayEffect>(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto effect = c.make();
    effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    auto* speedLabel = effect->ownControlOf<StaticText>(6000);
    auto* speedEdit = effect->ownControlOf<EditField>(6001);
    ASSERT_TRUE(speedLabel && speedEdit && effect->ownControlOf<StaticText>(6002));
    EXPECT_EQ(textOf(*speedLabel), "Speed:");
    EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
    // The panel shows seconds while the effect keeps milliseconds: typing "0.75" further down must
    // give a speedMs of 750.
    EXPECT_EQ(textOf(*speedEdit), "0.50");
    expectSwingRow(*effect, "Count:", 6003, "2");
    auto* countLabel = effect->ownControlOf<StaticText>(6003);
    auto* countEdit = effect->ownControlOf<EditField>(6004);
    auto* xLabel = effect->ownControlOf<StaticText>(6005);
    auto* xEdit = effect->ownControlOf<EditField>(6006);
    auto* yLabel = effect->ownControlOf<StaticText>(6007);
    auto* yEdit = effect->ownControlOf<EditField>(6008);
    ASSERT_TRUE(countLabel && countEdit);
    // Checks absence as well as presence: an effect without a travel must have no edit at that id,
    // so a row too many fails as surely as a missing one.
    EXPECT_EQ(xEdit != nullptr, c.xTravel);
    EXPECT_EQ(yEdit != nullptr, c.yTravel);
    if (c.xTravel) expectSwingRow(*effect, "X Travel:", 6005, "100");
    if (c.yTravel) expectSwingRow(*effect, "Y Travel:", 6007, "50");
    // Flag's travels share the row under the count; Surfin's stands there alone.
    if (c.yTravel) {
      ASSERT_TRUE(yLabel);
      EXPECT_GT(yLabel->getY(), countLabel->getY());
    }
    if (c.xTravel) {
      ASSERT_TRUE(xLabel && yLabel);
      EXPECT_EQ(xLabel->getY(), yLabel->getY());
      EXPECT_LT(xEdit->getX(), yLabel->getX());
    }

    speedEdit->setText("0.75", true);
    // The count edit takes any number of digits, kept as typed; the builds hold it.
    countEdit->setText("5000", true);
    // The travel edits are null for effects without that row, so they are typed into only where
    // the case table promises them.
    if (c.xTravel) xEdit->setText("120", true);
    if (c.yTravel) yEdit->setText("30", true);
    EXPECT_TRUE(effect->readPanel());
    EXPECT_EQ(effect->speedMs, 750);
    EXPECT_EQ(effect->swayCount, 5000);
    // The typed count and the count used for building are two values: swayCount stays 5000, and
    // only the held value comes down to kMaxSwayCount.
    EXPECT_EQ(test::heldForBuild(*effect, effect->swayCount), SwingTableEffect::kMaxSwayCount);
    if (c.xTravel) {
      EXPECT_EQ(effect->xDistance, 120);
    }
    if (c.yTravel) {
      EXPECT_EQ(effect->yDistance, 30);
    }
    // Hiding must leave no control behind in ownControls, so the pointers looked up above are not
    // used past this call.
    effect->hidePanel();
    EXPECT_TRUE(effect->ownControls.empty());
  }
}

// The ids carry other meanings here than in the swinging effects: 6003 and 6004 are the colour row
// instead of the count, 6005 and 6006 the distance.
TEST(SwingPanels, LineDropShowsSpeedDistanceAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  LineDropEffect effect;
  // Set before the panel opens, so the colour read from the button below can only match if
  // showPanel takes it from the effect.
  effect.lineColor = 0x0000FF;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // Everything below dereferences its lookups directly, so all five controls have to exist before
  // the test goes on.
  ASSERT_TRUE(effect.ownControlOf<EditField>(6001) && effect.ownControlOf<StaticText>(6005) &&
              effect.ownControlOf<EditField>(6006) && effect.ownControlOf<StaticText>(6003) &&
              effect.ownControlOf<ColorButton>(6004));
  EXPECT_EQ(effect.ownControlOf<EditField>(6001)->inputFilter(), EditField::kNoFilter);
  EXPECT_EQ(textOf(*effect.ownControlOf<EditField>(6001)), "1.00");
  EXPECT_EQ(textOf(*effect.ownControlOf<StaticText>(6005)), "Distance:");
  EXPECT_EQ(effect.ownControlOf<StaticText>(6005)->id(), 6005);
  EXPECT_EQ(effect.ownControlOf<EditField>(6006)->id(), 6006);
  EXPECT_EQ(textOf(*effect.ownControlOf<EditField>(6006)), "100");
  EXPECT_EQ(textOf(*effect.ownControlOf<StaticText>(6003)), "Color:");
  EXPECT_EQ(effect.ownControlOf<StaticText>(6003)->id(), 6003);
  EXPECT_EQ(effect.ownControlOf<ColorButton>(6004)->id(), 6004);
  EXPECT_EQ(effect.ownControlOf<ColorButton>(6004)->getColor(), 0x0000FFu);

  effect.ownControlOf<EditField>(6001)->setText("1.5", true);
  effect.ownControlOf<EditField>(6006)->setText("250", true);
  effect.ownControlOf<ColorButton>(6004)->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.speedMs, 1500);
  EXPECT_EQ(effect.distance, 250);
  EXPECT_EQ(effect.lineColor, 0x00FF00u);
  effect.hidePanel();
  // The three lookups are joined by "or", so this holds only when every one of them comes back
  // null.
  EXPECT_FALSE(effect.ownControlOf<EditField>(6001) || effect.ownControlOf<EditField>(6006) ||
               effect.ownControlOf<ColorButton>(6004));
}

}  // namespace
}  // namespace quillora
