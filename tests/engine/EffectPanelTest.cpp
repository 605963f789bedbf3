// The generic settings panel: its controls, their layout, reading back, and the Fx Out
// list swapping the exit effect.
#include <gtest/gtest.h>

#include <string>

#include "RegistryTestEffects.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {


using test::RegistryFixture;
using test::SpeedTestEffect;

// The notification code sits in the upper 16 bits of the command value; 1 there reports a changed
// selection.
constexpr uint32_t kSelectionChange = 1u << 16;

std::string textOf(const Control& control) {
  char buffer[256];
  control.getText(buffer, sizeof buffer);
  return buffer;
}

// The text can be read for the selected row alone, so each row is selected in turn and the former
// selection is put back at the end. The buffer is cleared for each row, so that no text is carried
// over from the one before.
std::vector<std::string> rowsOf(DropDownList& list) {
  std::vector<std::string> rows;
  const int selected = list.getCurSel();
  for (int i = 0; i < list.getCount(); ++i) {
    list.setCurSel(i);
    char buffer[256] = {};
    list.getSelection(buffer, sizeof buffer);
    rows.push_back(buffer);
  }
  list.setCurSel(selected);
  return rows;
}

struct ControlCase {
  const char* label;
  Control* control;
  int id;
  // Null where the text is not compared, as for the lists, whose rows are checked separately.
  const char* text;
  int x;
  int y;
};

TEST(EffectPanel, GenericControlsCarryTheirIdsTextsAndPlaces) {
  QUILLORA_NEEDS_UI();
  RegistryFixture fixture;
  test::PageHost host;
  auto effect = RegistryFixture::entrance("Pulse").clone();
  effect->showPanel(&host.page, 7, Rect{10, 10, 100, 100});
  test::pumpEvents();

  // Rows: 20 high, 8 apart; a gap of 8 where the row states one.
  const std::vector<ControlCase> cases = {
      {"apply label", effect->applyLabel.get(), 5900, "Apply To:", 10, 10},
      {"apply list", effect->applyList.get(), 5901, nullptr, 60, 10},
      {"delay label", effect->delayLabel.get(), 5902, "Delay:", 158, 10},
      {"delay edit", effect->delayEdit.get(), 5904, "0.50", 193, 10},
      {"seconds label", effect->secondsLabel.get(), 5903, "sec", 251, 10},
      {"display label", effect->displayLabel.get(), 5905, "Display:", 10, 38},
      {"display list", effect->displayList.get(), 5906, nullptr, 60, 38},
      {"remove group", effect->removeGroup.get(), 5907, "Remove", 10, 66},
      {"out label", effect->outLabel.get(), 5908, "Fx Out:", 18, 86},
      {"out list", effect->outList.get(), 5909, nullptr, 68, 86},
  };
  // The rows follow from the panel's origin at 10, 10: 10 + 20 + 8 = 38 for Display and 38 + 28 =
  // 66 for the group. Inside the group, Fx Out starts 8 further right and 20 further down, at 18,
  // 86.
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_NE(c.control, nullptr);
    ASSERT_NE(c.control->window(), nullptr);
    EXPECT_EQ(c.control->id(), c.id);
    if (c.text) {
      EXPECT_EQ(textOf(*c.control), c.text);
    }
    int x = 0;
    int y = 0;
    c.control->getPosition(x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  // The order of the rows matters because the selected index is what readPanel stores as the apply
  // unit and the display order.
  EXPECT_EQ(rowsOf(*effect->applyList),
            (std::vector<std::string>{"Letter", "Word", "Line", "Paragraph", "All"}));
  EXPECT_EQ(
      rowsOf(*effect->displayList),
      (std::vector<std::string>{"Left To Right", "Right To Left", "Middle In", "Middle Out", "Middle In LR",
                                "Middle In RL", "Middle Out LR", "Middle Out RL", "Random"}));
  EXPECT_EQ(rowsOf(*effect->outList),
            (std::vector<std::string>{"Blow Out", "Fade Out", "Spin Out", "[None]"}));
  // The last row is [None]. It is a real choice with an exit effect behind it, which is why
  // outEffect is expected below and has controls of its own.
  EXPECT_EQ(effect->outList->getCurSel(), 3);
  // The exit panel sits under the Fx Out row (a list is 16 high), its generic ids moved
  // by its base.
  EXPECT_EQ(effect->panelRect.left, 18);
  // 86 for the row, 16 for the list and a gap of 8 make 110.
  EXPECT_EQ(effect->panelRect.top, 110);
  ASSERT_NE(effect->outEffect, nullptr);
  ASSERT_NE(effect->outEffect->applyLabel, nullptr);
  // The exit panel's ids are 100 above the entrance's, 5900 becoming 6000 and 5906 becoming 6006,
  // so both panels can share a window without their commands colliding.
  EXPECT_EQ(effect->outEffect->applyLabel->id(), 6000);
  EXPECT_EQ(effect->outEffect->displayList->id(), 6006);
  int x = 0;
  int y = 0;
  effect->outEffect->applyLabel->getPosition(x, y);
  EXPECT_EQ(x, 18);
  EXPECT_EQ(y, 110);

  // Hiding takes down the controls of both panels, but the exit effect itself stays with its
  // entrance.
  effect->hidePanel();
  EXPECT_EQ(effect->applyLabel, nullptr);
  EXPECT_EQ(effect->outList, nullptr);
  EXPECT_EQ(effect->outEffect->applyLabel, nullptr);
}

TEST(EffectPanel, SecondsReadBackAsMilliseconds) {
  QUILLORA_NEEDS_UI();
  RegistryFixture fixture;
  test::PageHost host;
  auto effect = RegistryFixture::entrance("Pulse").clone();
  effect->applyUnit = TextEffect::kLine;
  effect->displayOrder = TextEffect::kMiddleOut;
  effect->applyDelayMs = 1250;
  effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_EQ(textOf(*effect->delayEdit), "1.25");
  EXPECT_EQ(effect->applyList->getCurSel(), TextEffect::kLine);
  EXPECT_EQ(effect->displayList->getCurSel(), TextEffect::kMiddleOut);

  const struct {
    const char* typed;
    int32_t ms;
  } delays[] = {{"0.25", 250}, {"1.25", 1250}, {"0.0015", 1}, {"", 0}, {"-3", 0}, {"1e12", 2147483647}};
  // The text is turned into whole milliseconds by cutting off: 0.0015 s is 1.5 ms and gives 1.
  // Empty and negative text give 0, and 1e12 stops at the 32-bit maximum.
  for (const auto& c : delays) {
    SCOPED_TRACE(c.typed);
    effect->delayEdit->setText(c.typed, true);
    effect->readPanel();
    EXPECT_EQ(effect->applyDelayMs, c.ms);
  }
  // Nothing selected reads as the first entry.
  effect->applyList->setCurSel(-1);
  effect->displayList->setCurSel(-1);
  effect->readPanel();
  EXPECT_EQ(effect->applyUnit, 0);
  EXPECT_EQ(effect->displayOrder, 0);
  effect->applyList->setCurSel(TextEffect::kParagraph);
  effect->readPanel();
  EXPECT_EQ(effect->applyUnit, TextEffect::kParagraph);
  effect->hidePanel();
}

TEST(EffectPanel, FxOutSelectionSwapsTheExitEffectForAFreshClone) {
  QUILLORA_NEEDS_UI();
  RegistryFixture fixture;
  test::PageHost host;
  auto effect = RegistryFixture::entrance("Pulse").clone();
  effect->flags = TextEffect::kWholeText;
  effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // Kept for comparing addresses while nothing has been swapped; the swap further down may free
  // this object, so it must not be used after that.
  TextEffect* before = effect->outEffect.get();
  ASSERT_NE(before, nullptr);

  // Other commands and other notifications change nothing.
  effect->outList->setCurSel(1);
  // The right list with another notification, then the right notification from the display list.
  // Setting the selection from code has not swapped the effect either; the swap takes the command.
  EXPECT_FALSE(effect->onCommand(5909, 2u << 16));
  EXPECT_FALSE(effect->onCommand(5906, kSelectionChange));
  EXPECT_EQ(effect->outEffect.get(), before);

  EXPECT_TRUE(effect->onCommand(5909, kSelectionChange));
  ASSERT_NE(effect->outEffect, nullptr);
  EXPECT_EQ(effect->outEffect->name, "Fade Out");
  // The exit effect must be a clone: if it were the registry's own object, settings made in this
  // panel would change the prototype directly.
  EXPECT_NE(effect->outEffect.get(), EffectRegistry::instance().outEffect(1));
  // The whole-text flag is handed on from the entrance to the new exit effect.
  EXPECT_EQ(effect->outEffect->flags, TextEffect::kWholeText);
  ASSERT_NE(effect->outEffect->applyLabel, nullptr);
  EXPECT_NE(effect->outEffect->applyLabel->window(), nullptr);
  // Only the new exit panel's controls remain in the window.
  test::pumpEvents();
  int applyLabels = 0;
  for (wxWindow* child : host.page.window()->GetChildren()) {
    applyLabels += child->IsShown() && child->GetLabel() == "Apply To:" ? 1 : 0;
  }
  // One label belongs to the entrance and one to the new exit panel; a third would mean that the
  // old exit panel was left standing.
  EXPECT_EQ(applyLabels, 2);

  // No selection: the effect is left without exit effect.
  effect->outList->setCurSel(-1);
  // The command counts as handled even when nothing is selected.
  EXPECT_TRUE(effect->onCommand(5909, kSelectionChange));
  EXPECT_EQ(effect->outEffect, nullptr);
  effect->hidePanel();
}

TEST(EffectPanel, ShowingTheExitEffectStoresItsSettingsInThePrototype) {
  QUILLORA_NEEDS_UI();
  RegistryFixture fixture;
  test::PageHost host;
  auto effect = RegistryFixture::entrance("Pulse").clone();
  auto exit = EffectRegistry::instance().cloneOutEffect(2);
  // The setting differs from the prototype's before the panel is shown, since showing the panel is
  // the step that stores it.
  static_cast<SpeedTestEffect&>(*exit).speed = 4321;
  exit->applyUnit = TextEffect::kWord;
  effect->outEffect = std::move(exit);
  effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_EQ(effect->outList->getCurSel(), 2);
  // A clone taken after the showing carries the stored settings, so choosing Spin Out again starts
  // from what was last used.
  auto next = EffectRegistry::instance().cloneOutEffect(2);
  EXPECT_EQ(next->name, "Spin Out");
  EXPECT_EQ(static_cast<SpeedTestEffect&>(*next).speed, 4321);
  EXPECT_EQ(next->applyUnit, TextEffect::kWord);
  EXPECT_EQ(textOf(*effect->outEffect->applyList), "Word");
  effect->hidePanel();
}

}  // namespace
}  // namespace quillora
