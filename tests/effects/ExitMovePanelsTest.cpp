// The panel of the exits that move the letters off: chosen in an entrance's Fx Out list,
// it shows its rows below the entrance's, with ids from 6000 and 6100.
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/ExitDownEffect.h"
#include "effects/exit_entrance/ExitLeftEffect.h"
#include "effects/exit_entrance/ExitRightEffect.h"
#include "effects/exit_entrance/ExitUpEffect.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::BuiltRegistry;
using test::kSelectionChange;
using test::textOf;

// Drives the exit's panel on a host page, first through an entrance that owns the exit, then on an
// exit standing alone. In the first case a choice in the entrance's list makes the exit, and edits
// to its controls come back through the entrance's readPanel; in the second the exit is shown,
// read and hidden directly. The order is show, read, hide, because the controls exist only between
// showing and hiding.
struct ExitMoveControlCase {
  const char* label;
  const Control* control;
  int id;
  // Null skips the text comparison, so the two lists are checked by id alone.
  const char* text;
};

TEST(ExitMovePanels, ChosenInFxOutShowsSpeedAndFadeAndReadsThemBack) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  for (const char* name : {"Exit Down", "Exit Left", "Exit Right", "Exit Up"}) {
    SCOPED_TRACE(name);
    test::PageHost host;
    // A clone takes the panel and the chosen exit, so the registry's prototype stays unchanged for
    // the next name.
    auto entrance = EffectRegistry::instance().findEntrance("[None]")->clone();
    entrance->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(entrance->outList);
    const int index = entrance->outList->findStringExact(name);
    ASSERT_GE(index, 0);
    entrance->outList->setCurSel(index);
    // The exit is fetched only after this selection change, since the choice is what fills
    // outEffect.
    EXPECT_TRUE(entrance->onCommand(5909, kSelectionChange));
    auto* exit = dynamic_cast<ExitMoveEffect*>(entrance->outEffect.get());
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->name, name);
    ASSERT_TRUE(exit->applyList && exit->delayEdit && exit->displayList);
    auto* speedEdit = exit->ownControlOf<EditField>(6101);
    auto* fadeCheck = exit->ownControlOf<CheckBox>(6103);
    // The table below dereferences these controls, so a missing one has to end the test here.
    ASSERT_TRUE(exit->ownControlOf<StaticText>(6100) && speedEdit && exit->ownControlOf<StaticText>(6102) &&
                fadeCheck);
    const ExitMoveControlCase controls[] = {
        {"apply list", exit->applyList.get(), 6001, nullptr},
        {"delay edit", exit->delayEdit.get(), 6004, "0.20"},
        {"display list", exit->displayList.get(), 6006, nullptr},
        {"speed label", exit->ownControl(6100), 6100, "Speed:"},
        {"speed edit", exit->ownControl(6101), 6101, "1.00"},
        {"seconds label", exit->ownControl(6102), 6102, "sec"},
        {"fade", exit->ownControl(6103), 6103, "Fade"},
    };
    for (const ExitMoveControlCase& c : controls) {
      SCOPED_TRACE(c.label);
      EXPECT_EQ(c.control->id(), c.id);
      if (c.text != nullptr) {
        EXPECT_EQ(textOf(*c.control), c.text);
      }
    }
    EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
    EXPECT_TRUE(fadeCheck->isChecked());
    // The exit's rows come below the entrance's Fx Out row, one under the other.
    EXPECT_GT(exit->applyList->getY(), entrance->outList->getY());
    EXPECT_GT(speedEdit->getY(), exit->displayList->getY());
    // More than 20 below the edit's top, so the check box has a row of its own.
    EXPECT_GT(fadeCheck->getY(), speedEdit->getY() + 20);

    // Seconds are read back as milliseconds toward zero.
    speedEdit->setText("2.5", true);
    fadeCheck->setChecked(false, true);
    exit->applyList->setCurSel(TextEffect::kLine);
    // Reading the entrance's panel must also reach the exit's controls: the three values below
    // were edited there.
    EXPECT_TRUE(entrance->readPanel());
    EXPECT_EQ(exit->speedMs, 2500);
    EXPECT_FALSE(exit->fadeAway);
    EXPECT_EQ(exit->applyUnit, TextEffect::kLine);
    // This is half a millisecond: cutting gives 0, where rounding half up would give 1.
    speedEdit->setText("0.0005", true);
    EXPECT_TRUE(exit->readPanel());
    EXPECT_EQ(exit->speedMs, 0);

    entrance->hidePanel();
    EXPECT_FALSE(exit->applyList || exit->delayEdit);
    EXPECT_TRUE(exit->ownControls.empty());
  }
}

TEST(ExitMovePanels, UnderAWholeTextEntranceOnlyItsOwnRowsAndAppliesToAll) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  ExitUpEffect exit;
  // Set before showPanel, which leaves out the three shared controls for such an exit.
  exit.flags = TextEffect::kWholeText;
  exit.speedMs = 1250;
  exit.fadeAway = false;
  exit.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  EXPECT_FALSE(exit.applyList || exit.delayEdit || exit.displayList);
  auto* speedEdit = exit.ownControlOf<EditField>(6101);
  auto* fadeCheck = exit.ownControlOf<CheckBox>(6103);
  ASSERT_TRUE(speedEdit && fadeCheck);
  // With no rows above it, the speed label starts at the rectangle's top, 10.
  EXPECT_EQ(exit.ownControl(6100)->getY(), 10);
  EXPECT_EQ(textOf(*speedEdit), "1.25");
  EXPECT_FALSE(fadeCheck->isChecked());
  EXPECT_TRUE(exit.readPanel());
  // There is no apply list to read, so the unit changes from its default, kLetter, to kAll.
  EXPECT_EQ(exit.applyUnit, TextEffect::kAll);
  EXPECT_EQ(exit.speedMs, 1250);
  exit.hidePanel();
  EXPECT_TRUE(exit.ownControls.empty());
}

}  // namespace
}  // namespace quillora
