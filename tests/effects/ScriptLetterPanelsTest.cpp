// The panels of the script-driven effects: their own controls, the values shown and what
// is read back (counts held within what the scripts can loop over).
#include <gtest/gtest.h>

#include <string>

#include "effects/EffectTestSupport.h"
#include "effects/shape_script/AirportEffect.h"
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::textOf;

// Checks the settings panels of the script-driven effects by driving the real controls. Each test
// shows an effect's panel on a hosted page, finds the controls by id, compares what they show with
// the expected values, then edits them and calls readPanel, which copies them into the effect's
// public fields. The control pointers are looked up after showPanel and used only before
// hidePanel, which must leave ownControls empty. Counts go into the fields exactly as typed, and a
// separate step holds them within limits for a build.
TEST(ScriptLetterPanels, AirportFlipInSeconds) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  AirportEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* flipLabel = effect.ownControlOf<StaticText>(6000);
  auto* flipEdit = effect.ownControlOf<EditField>(6001);
  // A missing control or one of another type ends the test here, before the null pointer would be
  // used below.
  ASSERT_TRUE(flipLabel && flipEdit && effect.ownControlOf<StaticText>(6002) && effect.outList);
  EXPECT_EQ(textOf(*flipLabel), "Flip:");
  EXPECT_EQ(textOf(*flipEdit), "1.00");
  flipEdit->setText("2.5", true);
  EXPECT_TRUE(effect.readPanel());
  // The field takes seconds and the effect keeps milliseconds, so 2.5 becomes 2500.
  EXPECT_EQ(effect.flipMs, 2500);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(ScriptLetterPanels, TypewriteCursorTypeAndColour) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  TypewriteEffect effect;
  // Set before the panel is shown, because showPanel picks the list entry from this field: kBox
  // must come up as index 2.
  effect.cursorType = TypewriteEffect::kBox;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* typeLabel = effect.ownControlOf<StaticText>(6005);
  auto* typeList = effect.ownControlOf<DropDownList>(6006);
  auto* colorButton = effect.ownControlOf<ColorButton>(6004);
  ASSERT_TRUE(typeLabel && typeList && effect.ownControlOf<StaticText>(6003) && colorButton);
  EXPECT_EQ(textOf(*typeLabel), "Cursor Type:");
  // The position matters as well as the text, since the selected index decides which cursor type
  // is read back.
  EXPECT_EQ(typeList->findStringExact("Box Blink"), 3);
  EXPECT_EQ(typeList->getCurSel(), 2);
  typeList->setCurSel(1);
  colorButton->setColor(0x0000FF, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.cursorType, TypewriteEffect::kLineBlink);
  EXPECT_EQ(effect.cursorColor, 0x0000FFu);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(ScriptLetterPanels, EqualizerThreeColours) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  EqualizerEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* colorsLabel = effect.ownControlOf<StaticText>(6000);
  ColorButton* colorButtons[3] = {};
  // The three buttons have consecutive ids, 6001 to 6003.
  for (int i = 0; i < 3; ++i) colorButtons[i] = effect.ownControlOf<ColorButton>(6001 + i);
  ASSERT_TRUE(colorsLabel && colorButtons[0] && colorButtons[1] && colorButtons[2]);
  EXPECT_EQ(textOf(*colorsLabel), "Colors:");
  EXPECT_EQ(colorButtons[1]->getColor(), 0x00FFFFu);
  colorButtons[2]->setColor(0x123456, true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.topColor, 0x123456u);
  // Only the third button was changed, so the lower colour must come back from the panel as it
  // was.
  EXPECT_EQ(effect.lowerColor, 0x00FF00u);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

// A count is kept as typed; the builds hold it.
TEST(ScriptLetterPanels, LetterFieldCountKeptAsTyped) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  LetterFieldEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* speedEdit = effect.ownControlOf<EditField>(6001);
  auto* maxLabel = effect.ownControlOf<StaticText>(LetterFieldEffect::kMaxLettersLabelId);
  auto* maxEdit = effect.ownControlOf<EditField>(LetterFieldEffect::kMaxLettersEditId);
  auto* colorButton = effect.ownControlOf<ColorButton>(LetterFieldEffect::kColorButtonId);
  ASSERT_TRUE(speedEdit && maxLabel && maxEdit && colorButton);
  EXPECT_EQ(textOf(*maxLabel), "Max Letters:");
  EXPECT_EQ(textOf(*maxEdit), "8");
  EXPECT_EQ(maxEdit->inputFilter(), 4);
  EXPECT_EQ(speedEdit->inputFilter(), EditField::kSignedDecimal);
  EXPECT_EQ(colorButton->id(), 6006);
  maxEdit->setText("5000", true);
  speedEdit->setText("1.5", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.maxField, 5000);
  // The field still holds 5000 at this point; only the value held for the build drops to 100.
  EXPECT_EQ(test::heldForBuild(effect, effect.maxField), 100);
  EXPECT_EQ(effect.fadeSpeedMs, 1500);
  // An empty field is not an error: readPanel still succeeds and the count becomes 0.
  maxEdit->setText("", true);
  EXPECT_TRUE(effect.readPanel());
  EXPECT_EQ(effect.maxField, 0);
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

TEST(ScriptLetterPanels, MatrixCountsAndStopCheck) {
  QUILLORA_NEEDS_UI();
  test::PageHost host;
  MatrixEffect effect;
  effect.showPanel(&host.page, 0, Rect{10, 10, 100, 100});
  auto* columnsLabel = effect.ownControlOf<StaticText>(6002);
  auto* lengthEdit = effect.ownControlOf<EditField>(6001);
  auto* columnsEdit = effect.ownControlOf<EditField>(6003);
  auto* passesEdit = effect.ownControlOf<EditField>(6005);
  auto* stopCheck = effect.ownControlOf<CheckBox>(6008);
  ASSERT_TRUE(columnsLabel && lengthEdit && columnsEdit && passesEdit && stopCheck);
  EXPECT_EQ(textOf(*columnsLabel), "Max Columns:");
  EXPECT_EQ(textOf(*lengthEdit), "15");
  EXPECT_EQ(textOf(*columnsEdit), "10");
  EXPECT_EQ(textOf(*passesEdit), "3");
  EXPECT_TRUE(stopCheck->isChecked());
  // Kept as typed; the builds hold each count (l, c, d as built).
  struct Case {
    const char* length;
    const char* columns;
    const char* passes;
    // The number that all three texts stand for, then the length, columns and passes expected once
    // held.
    int32_t typed, l, c, d;
  };
  // Typing 0 gives a length of 1, 0 columns and 1 pass, so only columns may be zero; 500 comes
  // down to 99 for each, and 7 passes through unchanged.
  for (const Case& c : {Case{"0", "0", "0", 0, 1, 0, 1}, Case{"500", "500", "500", 500, 99, 99, 99},
                        Case{"7", "7", "7", 7, 7, 7, 7}}) {
    SCOPED_TRACE(c.length);
    lengthEdit->setText(c.length, true);
    columnsEdit->setText(c.columns, true);
    passesEdit->setText(c.passes, true);
    stopCheck->setChecked(false, true);
    EXPECT_TRUE(effect.readPanel());
    EXPECT_EQ(effect.maxCodeLength, c.typed);
    EXPECT_EQ(effect.maxCodeColumns, c.typed);
    EXPECT_EQ(effect.delayPasses, c.typed);
    EXPECT_FALSE(effect.stopCodeStrings);
    // Constructing this changes the effect's own fields, so the typed values have to be checked
    // above it. The next round does not depend on what it leaves behind, because readPanel writes
    // all three counts again.
    const HeldParameters held(&effect);
    EXPECT_EQ(effect.maxCodeLength, c.l);
    EXPECT_EQ(effect.maxCodeColumns, c.c);
    EXPECT_EQ(effect.delayPasses, c.d);
  }
  // Hidden only after the last round, as all rounds share the same controls.
  effect.hidePanel();
  EXPECT_TRUE(effect.ownControls.empty());
}

}  // namespace
}  // namespace quillora
