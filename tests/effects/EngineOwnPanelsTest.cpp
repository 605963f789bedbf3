// The panels of "[None]", "Drop Shadow" and the exit "Remove": their controls, and the
// values shown and read back.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/engine_own/DropShadowEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::BuiltRegistry;
using test::kSelectionChange;
using test::textOf;

// Shows each effect's panel on a host page, checks the controls, types new values and reads them
// back into the effect. The control pointers are set by showPanel and cleared by hidePanel, so
// they may be used only between the two. An entrance with an Fx Out list also drives the panel of
// its exit. Edits reach the effect's fields through readPanel.
TEST(EngineOwnPanels, NoneShowsTheGenericControlsAndSwapsItsExit) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  test::PageHost host;
  auto effect = EffectRegistry::instance().findEntrance("[None]")->clone();
  effect->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  ASSERT_TRUE(effect->applyList && effect->delayEdit && effect->displayList && effect->outList);
  // The field shows seconds and the effect stores milliseconds: 200 appears as "0.20", and "0.25"
  // typed below comes back as 250.
  EXPECT_EQ(textOf(*effect->delayEdit), "0.20");
  EXPECT_EQ(effect->outList->getCurSel(), effect->outList->findStringExact("[None]"));

  effect->delayEdit->setText("0.25", true);
  // The unit's enum value doubles as the row index, so the list's rows must keep the order of the
  // enum.
  effect->applyList->setCurSel(TextEffect::kWord);
  EXPECT_TRUE(effect->readPanel());
  EXPECT_EQ(effect->applyDelayMs, 250);
  EXPECT_EQ(effect->applyUnit, TextEffect::kWord);

  // Choosing "Remove" in Fx Out swaps the exit effect and shows its rows.
  const int removeIndex = effect->outList->findStringExact("Remove");
  ASSERT_GE(removeIndex, 0);
  effect->outList->setCurSel(removeIndex);
  // The control's id alone is not enough: with another notification code the command is declined
  // and the exit stays as it was.
  EXPECT_FALSE(effect->onCommand(5909, 0));
  EXPECT_TRUE(effect->onCommand(5909, kSelectionChange));
  // The exit is fetched only now because the swap replaced the object that outEffect held before.
  auto* exit = dynamic_cast<RemoveEffect*>(effect->outEffect.get());
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->applyList && exit->delayEdit && exit->displayList);
  EXPECT_EQ(textOf(*exit->delayEdit), "0.50");
  exit->delayEdit->setText("1.25", true);
  // Reading the entrance's panel reads the exit's rows as well, so no call on the exit is needed.
  effect->readPanel();
  EXPECT_EQ(exit->applyDelayMs, 1250);

  effect->hidePanel();
  EXPECT_FALSE(effect->applyList || effect->outList || exit->applyList || exit->delayEdit);
}

TEST(EngineOwnPanels, RemoveUnderAWholeTextEffectHasNoRowsAndAppliesToAll) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  RemoveEffect exit;
  // The flag has to be set before showPanel, which decides by it whether the rows are created.
  exit.flags = TextEffect::kWholeText;
  exit.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_FALSE(exit.applyList || exit.delayEdit || exit.displayList);
  // With no rows to read, the call still succeeds and sets the unit to kAll.
  EXPECT_TRUE(exit.readPanel());
  EXPECT_EQ(exit.applyUnit, TextEffect::kAll);
  exit.hidePanel();
}

// One expected control with its id and text. The pointer is borrowed from the effect's panel, so a
// case is of use only until hidePanel.
struct ControlCase {
  const char* label;
  Control* control;
  int id;
  const char* text;
};

TEST(EngineOwnPanels, DropShadowEditsItsOffsetsAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  DropShadowEffect effect;
  effect.shadowX = -2;
  effect.shadowColor = 0x0000FF;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  // The lookup goes by id and control class together, and the result is checked for null before
  // its first use.
  auto* xEdit = effect.ownControlOf<EditField>(6001);
  auto* yEdit = effect.ownControlOf<EditField>(6003);
  auto* colorButton = effect.ownControlOf<ColorButton>(6005);
  ASSERT_TRUE(xEdit && yEdit && colorButton);
  const ControlCase controls[] = {
      {"x label", effect.ownControlOf<StaticText>(6000), 6000, "X Offset:"},   {"x edit", xEdit, 6001, "-2"},
      {"y label", effect.ownControlOf<StaticText>(6002), 6002, "Y Offset:"},   {"y edit", yEdit, 6003, "5"},
      {"colour label", effect.ownControlOf<StaticText>(6004), 6004, "Color:"},
  };
  for (const ControlCase& c : controls) {
    SCOPED_TRACE(c.label);
    ASSERT_NE(c.control, nullptr);
    EXPECT_EQ(c.control->id(), c.id);
    EXPECT_EQ(textOf(*c.control), c.text);
  }
  EXPECT_EQ(colorButton->getColor(), 0x0000FFu);
  // Offsets are signed integers; the entrance has no generic rows of its own.
  EXPECT_EQ(xEdit->inputFilter(), 3);
  EXPECT_FALSE(effect.applyList || effect.outList);

  xEdit->setText("-12", true);
  yEdit->setText("30", true);
  colorButton->setColor(0x00FF00, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.shadowX, -12);
  EXPECT_EQ(effect.shadowY, 30);
  EXPECT_EQ(effect.shadowColor, 0x00FF00u);
  effect.hidePanel();
  // Hiding empties the list of controls, so xEdit, yEdit and colorButton must not be used from
  // here on.
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
