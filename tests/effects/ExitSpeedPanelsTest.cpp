// The panels and XML of the scale, fade, travel, clip and spin exits: chosen in an
// entrance's Fx Out list, each shows its rows with its ids, reads seconds back as
// milliseconds, and writes and reads its attributes in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectTestSupport.h"
#include "effects/exit_entrance/ExitSpeedEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SpinExitEffect.h"
#include "engine/EffectRegistry.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {
namespace {

using test::BuiltRegistry;
using test::kSelectionChange;
using test::textOf;

// What the panel of one exit should show when it opens. The speed edit's id also fixes its
// neighbours: its label has the id below and the text after it the id above, so 6101 goes with
// 6100 and 6102.
struct PanelCase {
  const char* name;
  int applyListId;
  int speedEditId;
  const char* speedText;
};

// The ids are not unique across exits. 6104 is the speed edit in the last four rows but the
// stretch edit of the exits that have a stretch row, and 6101 is the speed edit in the upper rows
// but the rotation count of the spins. A control must therefore be looked up with its exit's kind
// in mind.
const PanelCase kPanels[] = {
    {"Blow Out", 6001, 6101, "1.00"},      {"Scale Away", 6001, 6101, "1.00"},
    {"Slide Down", 6001, 6101, "1.00"},    {"Fade Out", 6001, 6101, "1.00"},
    {"Fade Out Tall", 6001, 6101, "1.00"}, {"Fade Out Wide", 6001, 6101, "1.00"},
    {"Slide Away", 6001, 6101, "1.00"},    {"Fall Away", 6001, 6101, "1.00"},
    {"Helicopter", 6001, 6101, "1.00"},    {"Jump Off", 6001, 6101, "1.00"},
    {"Blur Out", 6001, 6101, "1.00"},      {"Skew Off", 6001, 6101, "2.00"},
    {"Explode", 5901, 6104, "2.00"},       {"Explode 2", 5901, 6104, "2.00"},
    {"Spin Away", 5901, 6104, "2.00"},     {"Spin Out", 5901, 6104, "2.00"},
};

// Takes each exit through a whole panel visit: choose it in the list, compare the defaults, type
// new values, read the panel, compare the fields, hide it. The defaults have to be compared before
// anything is typed, as the same controls serve for both.
TEST(ExitSpeedPanels, ChosenInFxOutShowsItsRowsWithItsIdsAndReadsThemBack) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.name);
    test::PageHost host;
    auto entrance = EffectRegistry::instance().findEntrance("[None]")->clone();
    entrance->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    ASSERT_TRUE(entrance->outList);
    const int index = entrance->outList->findStringExact(c.name);
    ASSERT_GE(index, 0);
    // Selecting the row is not enough for the test: it reports the change itself through
    // onCommand, under the list's id 5909, and only then expects the entrance to hold the exit.
    entrance->outList->setCurSel(index);
    EXPECT_TRUE(entrance->onCommand(5909, kSelectionChange));
    // A borrowed pointer: the entrance owns the exit, and it stays usable after hidePanel below
    // because only the controls go.
    TextEffect* exit = entrance->outEffect.get();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->name, c.name);
    ASSERT_TRUE(exit->applyList && exit->displayList);
    EXPECT_EQ(exit->applyList->id(), c.applyListId);
    EXPECT_GT(exit->applyList->getY(), entrance->outList->getY());

    // Stays null if the exit is of neither class handled below, so an exit of a new kind fails at
    // the null check after the branches instead of passing unchecked.
    EditField* speed = nullptr;
    if (auto* own = dynamic_cast<ExitSpeedEffect*>(exit)) {
      speed = own->ownControlOf<EditField>(c.speedEditId);
      auto* speedLabel = own->ownControlOf<StaticText>(c.speedEditId - 1);
      ASSERT_TRUE(speed && speedLabel && own->ownControlOf<StaticText>(c.speedEditId + 1));
      EXPECT_EQ(textOf(*speedLabel), "Speed:");
      auto* stretchEdit = own->ownControlOf<EditField>(6104);
      if (own->family() == ExitSpeedEffect::Family::kSpeedStretch) {
        auto* stretchLabel = own->ownControlOf<StaticText>(6103);
        ASSERT_TRUE(stretchLabel && stretchEdit);
        EXPECT_EQ(textOf(*stretchLabel), "Stretch:");
        EXPECT_EQ(stretchEdit->inputFilter(), 6);
        // The text shown is the exit's default stretch, and Skew Off is the one row of the table
        // with a default of its own.
        EXPECT_EQ(textOf(*stretchEdit), own->name == "Skew Off" ? "80.00" : "3.00");
        EXPECT_GT(stretchEdit->getY(), speed->getY());
        // 2.5 has an exact binary form, so the value read back can be compared for equality
        // further down.
        stretchEdit->setText("2.5", true);
      } else {
        // The speed row alone (the speed-only exits' speed edit is 6104 itself).
        EXPECT_EQ(own->ownControls.size(), 3u);
      }
    } else if (auto* spin = dynamic_cast<SpinExitEffect*>(exit)) {
      speed = spin->ownControlOf<EditField>(6104);
      auto* rotateLabel = spin->ownControlOf<StaticText>(6100);
      auto* rotate = spin->ownControlOf<EditField>(6101);
      auto* counterClockwise = spin->ownControlOf<CheckBox>(6102);
      ASSERT_TRUE(speed && rotateLabel && rotate && counterClockwise);
      // The panel offers digits only for the count, while a file may hold a negative one: the XML
      // cases below keep a rotate_count of -2.
      EXPECT_EQ(rotate->inputFilter(), EditField::kDigits);
      EXPECT_EQ(textOf(*rotate), "1");
      EXPECT_EQ(textOf(*counterClockwise), "Counter-Clockwise");
      // The box states the opposite of the field: unchecked stands for clockwise, so checking it
      // below must turn the clockwise field false.
      EXPECT_FALSE(counterClockwise->isChecked());
      EXPECT_GT(speed->getY(), rotate->getY());
      auto* endXLabel = spin->ownControlOf<StaticText>(6106);
      auto* endX = spin->ownControlOf<EditField>(6107);
      auto* endY = spin->ownControlOf<EditField>(6109);
      // Only a spin that travels has a row for its end point; the one that turns in place must not
      // create those controls.
      if (spin->travels()) {
        ASSERT_TRUE(endXLabel && endX && endY);
        EXPECT_EQ(textOf(*endXLabel), "End X:");
        EXPECT_EQ(textOf(*endY), "-100");
        EXPECT_EQ(endY->inputFilter(), EditField::kSignedInteger);
        // A negative number that differs from the default of -100, so the read back proves both
        // the sign and the change.
        endY->setText("-7", true);
      } else {
        EXPECT_FALSE(endX);
      }
      rotate->setText("3", true);
      counterClockwise->setChecked(true, true);
    }
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->id(), c.speedEditId);
    EXPECT_EQ(speed->inputFilter(), EditField::kSignedDecimal);
    EXPECT_EQ(textOf(*speed), c.speedText);
    // Skew Off has already passed through the speed and stretch branch; this adds the check box
    // that it alone has, which must stand below the stretch row.
    if (auto* skew = dynamic_cast<SkewOffEffect*>(exit)) {
      auto* clockwiseCheck = skew->ownControlOf<CheckBox>(SkewOffEffect::kClockwiseCheckId);
      ASSERT_TRUE(clockwiseCheck);
      EXPECT_EQ(textOf(*clockwiseCheck), "Clockwise");
      EXPECT_GT(clockwiseCheck->getY(), skew->ownControlOf<EditField>(6104)->getY());
      clockwiseCheck->setChecked(true, true);
    }

    // Typed last and for both classes alike, since every exit here has a speed edit.
    speed->setText("2.5", true);
    // The unit's value is used as the row number, so the rows of the list must keep the order of
    // the units.
    exit->applyList->setCurSel(TextEffect::kLine);
    // The entrance is asked, not the exit, which proves that reading its panel passes on to the
    // exit it holds.
    EXPECT_TRUE(entrance->readPanel());
    // Typed seconds become milliseconds, 2.5 giving 2500. Jump Off lasts twice its speed, so the
    // same text gives 5000.
    EXPECT_EQ(exit->durationMs(), exit->name == "Jump Off" ? 5000 : 2500);
    EXPECT_EQ(exit->applyUnit, TextEffect::kLine);
    if (auto* own = dynamic_cast<ExitSpeedEffect*>(exit);
        own && own->family() == ExitSpeedEffect::Family::kSpeedStretch) {
      EXPECT_EQ(own->outStretch, 2.5);
    }
    if (auto* skew = dynamic_cast<SkewOffEffect*>(exit)) {
      EXPECT_TRUE(skew->clockwise);
    }
    if (auto* spin = dynamic_cast<SpinExitEffect*>(exit)) {
      EXPECT_EQ(spin->rotateCount, 3);
      EXPECT_FALSE(spin->clockwise);
      if (spin->travels()) {
        EXPECT_EQ(spin->endY, -7);
      }
    }

    // Hiding the entrance's panel must also let go of the exit's controls, or the exit would keep
    // lists of a page that is about to go.
    entrance->hidePanel();
    EXPECT_FALSE(exit->applyList || exit->displayList);
    if (dynamic_cast<ExitSpeedEffect*>(exit) != nullptr) {
      EXPECT_TRUE(exit->ownControls.empty());
    }
  }
}

// Shows the exits' panels directly, without an entrance around them. The four names cover a
// stretch row, a speed row alone, a spin that travels and the extra check box.
TEST(ExitSpeedPanels, UnderAWholeTextEntranceOnlyTheirOwnRowsAndApplyToAll) {
  QUILLORA_NEEDS_UI();
  BuiltRegistry registry;
  for (const char* name : {"Fade Out Wide", "Explode", "Spin Away", "Skew Off"}) {
    SCOPED_TRACE(name);
    test::PageHost host;
    std::unique_ptr<TextEffect> exit;
    for (const auto& prototype : EffectRegistry::instance().exitEffects())
      if (prototype->name == name) exit = prototype->clone();
    ASSERT_TRUE(exit);
    // Has to be set before showPanel, which goes by it when it leaves out the apply, delay and
    // display controls. It replaces whatever flags the clone had.
    exit->flags = TextEffect::kWholeText;
    exit->showPanel(&host.page, 0, Rect{10, 10, 100, 100});
    EXPECT_FALSE(exit->applyList || exit->delayEdit || exit->displayList);
    EXPECT_TRUE(exit->readPanel());
    // With no apply list to read from, readPanel must settle on the whole text by itself.
    EXPECT_EQ(exit->applyUnit, TextEffect::kAll);
    exit->hidePanel();
  }
}

struct XmlCase {
  const char* name;
  // Own attributes written after apply, apply_delay and display, in their order.
  const char* attributes;
  // What they read back as (the same unless a word is spelt otherwise): values out of the
  // builds' ranges are kept.
  const char* readBack;
};

// Each case goes from text to effect and back to text, and the result is compared as one string,
// so a changed order, a lost attribute or a different number format all fail.
TEST(ExitSpeedPanels, XmlWritesTheAttributesInOrderAndReadsThemBack) {
  BuiltRegistry registry;
  // The second Spin Away row gives two attributes in the wrong order: it must come back in the
  // fixed order with the defaults filled in, speed 2000, clockwise true and end_y -100. Truth
  // words are read in any of the spellings here and written in lower case.
  const XmlCase cases[] = {
      {"Blow Out", " speed=\"1500\"", nullptr},
      {"Fade Out", " speed=\"2500\"", nullptr},
      {"Fade Out Tall", " speed=\"1500\" out_stretch=\"2.5\"", nullptr},
      {"Slide Away", " speed=\"-3\" out_stretch=\"-1\"", nullptr},
      {"Jump Off", " speed=\"700\"", nullptr},
      {"Blur Out", " speed=\"900\"", nullptr},
      {"Skew Off", " speed=\"1500\" out_stretch=\"12.25\" clockwise=\"TRUE\"",
       " speed=\"1500\" out_stretch=\"12.25\" clockwise=\"true\""},
      {"Explode", " speed=\"3000\"", nullptr},
      {"Explode 2", " speed=\"100\"", nullptr},
      {"Spin Away", " speed=\"1000\" rotate_count=\"3\" rotate_cw=\"false\" end_x=\"-20\" end_y=\"40\"",
       nullptr},
      {"Spin Away", " end_x=\"999999999\" rotate_count=\"-2\"",
       " speed=\"2000\" rotate_count=\"-2\" rotate_cw=\"true\" end_x=\"999999999\" end_y=\"-100\""},
      {"Spin Out", " speed=\"1200\" rotate_count=\"2\" rotate_cw=\"True\"",
       " speed=\"1200\" rotate_count=\"2\" rotate_cw=\"true\""},
  };
  const auto folder = test::scratchFolder();
  int index = 0;
  for (const XmlCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + c.attributes);
    // Numbered rather than named after the exit, because Spin Away comes twice.
    const auto file = folder / ("exit-" + std::to_string(index++) + ".fx");
    test::writeFile(
        file, std::string("<xml version=\"1.0\">\n<text_fx name=\"[None]\" version_major=\"1\" "
                          "version_minor=\"0\" >\n<text_fx name=\"") +
                  c.name + "\" version_major=\"1\" version_minor=\"0\" apply=\"word\" apply_delay=\"300\"" +
                  c.attributes + " >\n</text_fx>\n</text_fx>\n</xml>\n");
    TextEffect* loaded = EffectRegistry::instance().loadEffectFile(PathString(file.string()));
    ASSERT_NE(loaded, nullptr);
    // The inner text_fx element of the file is the exit, so it must arrive as the outEffect of the
    // "[None]" entrance around it.
    ASSERT_TRUE(loaded->outEffect);
    EXPECT_EQ(loaded->outEffect->name, c.name);
    const std::string element = test::writeElement(*loaded->outEffect, folder / "again.fx");
    const std::string expected = c.readBack != nullptr ? c.readBack : c.attributes;
    // The display attribute is not in the file that was loaded: it is the default, written out
    // between apply_delay and the exit's own attributes.
    EXPECT_EQ(element, std::string("<text_fx name=\"") + c.name +
                           "\" version_major=\"1\" version_minor=\"0\" apply=\"word\" apply_delay=\"300\" "
                           "display=\"left_to_right\"" +
                           expected + " >\n</text_fx>\n");
  }
}

}  // namespace
}  // namespace quillora
