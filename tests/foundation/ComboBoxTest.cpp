// Editable combo boxes and pick-only lists on real windows.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include <cstring>

#include "UiTestSupport.h"
#include "foundation/ui/ComboBox.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/DropDownList.h"

namespace quillora {
namespace {

using test::PageHost;

TEST(ComboBoxTest, DropDownListKeepsTheSystemsClosedHeight) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  DropDownList list;
  // Only the variant with a drop height builds a window.
  EXPECT_TRUE(list.create(&host.page, 600, Rect{10, 40, 100, 60}, ""));
  // Success without a window: callers cannot take a true result as proof that a list was built.
  EXPECT_EQ(list.window(), nullptr);
  ASSERT_TRUE(list.create(&host.page, 600, Rect{10, 40, 100, 60}, "", 100));
  EXPECT_NE(dynamic_cast<wxChoice*>(list.window()), nullptr);
  // The drop height of 100 is added to the rectangle's own height of 20, while getHeight reports
  // only the closed part.
  EXPECT_EQ(list.droppedHeight(), 120);
  EXPECT_EQ(list.getHeight(), comboClosedHeight(list.window()));
  EXPECT_LT(list.getHeight(), 120);
  EXPECT_EQ(list.getWidth(), 90);
  EXPECT_TRUE(list.setDropHeight(200));
  // Unlike at creation, the value given here is the whole dropped height, with nothing added.
  EXPECT_EQ(list.droppedHeight(), 200);
  EXPECT_EQ(list.getHeight(), comboClosedHeight(list.window()));
}

TEST(ComboBoxTest, RowsAreAddedInOrderAndFoundIgnoringCase) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  DropDownList list;
  ASSERT_TRUE(list.create(&host.page, 601, Rect{10, 40, 200, 60}, "", 100));
  EXPECT_EQ(list.addString("Zoom In"), 0);
  EXPECT_EQ(list.addString("Blur"), 1);
  // Keeps the row index the last insertion returned.
  EXPECT_EQ(list.lastResult(), 1);
  EXPECT_EQ(list.addSeparator(), 2);
  EXPECT_EQ(list.addSeparator(), 3);
  EXPECT_EQ(list.addStringFromResource(61403), 4);
  // An unknown string id still adds a row, an empty one, so the indices of later rows do not
  // shift.
  EXPECT_EQ(list.addStringFromResource(3), 5);  // no such string
  EXPECT_EQ(list.getCount(), 6);

  EXPECT_EQ(list.findStringExact("blur"), 1);
  EXPECT_EQ(list.findStringExact("ZOOM IN"), 0);
  // The whole text must match; the start of "Zoom In" is not enough.
  EXPECT_EQ(list.findStringExact("Zoom"), -1);
  // Rows 2 and 3 hold the same separator text, and the first one wins.
  EXPECT_EQ(list.findStringExact(DropDownList::kSeparator), 2);
  EXPECT_EQ(list.findStringExact("error"), 4);
  EXPECT_EQ(std::strlen(DropDownList::kSeparator), 54u);

  // The separators are ordinary rows.
  char text[64];
  EXPECT_TRUE(list.setCurSel(3));
  EXPECT_EQ(list.getSelection(text, sizeof text), 3);
  EXPECT_STREQ(text, DropDownList::kSeparator);
  EXPECT_TRUE(list.setCurSel(5));
  EXPECT_EQ(list.getSelection(text, sizeof text), 5);
  EXPECT_STREQ(text, "");
}

TEST(ComboBoxTest, GetSelectionNeverWritesWhatDoesNotFit) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  DropDownList list;
  ASSERT_TRUE(list.create(&host.page, 602, Rect{10, 40, 200, 60}, "", 100));
  list.addString("Letter");
  list.addString("Word");
  char buffer[8];
  // The filler makes any byte written by mistake visible.
  std::memset(buffer, '#', sizeof buffer);

  // With no row selected the result is -1 and the buffer is left alone.
  EXPECT_EQ(list.getSelection(buffer, sizeof buffer), -1);
  EXPECT_EQ(buffer[0], '#');
  list.setCurSel(0);
  // "Letter" needs 7 bytes: 6 are one too few.
  EXPECT_EQ(list.getSelection(buffer, 6), 0);
  EXPECT_EQ(buffer[0], '#');
  // The selected index comes back even when the text could not be copied, so the result does not
  // tell whether the buffer was filled.
  EXPECT_EQ(list.getSelection(nullptr, 100), 0);
  EXPECT_EQ(list.getSelection(buffer, 7), 0);
  EXPECT_STREQ(buffer, "Letter");
  // The six letters and the NUL fill bytes 0 to 6; the last filler byte shows that nothing was
  // written beyond the stated size.
  EXPECT_EQ(buffer[7], '#');

  // Out of range and -1 clear the selection.
  EXPECT_TRUE(list.setCurSel(7));
  EXPECT_EQ(list.getCurSel(), -1);
  // Selects a real row again, so that -1 has something to clear.
  list.setCurSel(1);
  EXPECT_TRUE(list.setCurSel(-1));
  EXPECT_EQ(list.getCurSel(), -1);
  EXPECT_TRUE(list.resetContent());
  EXPECT_EQ(list.getCount(), 0);
}

TEST(ComboBoxTest, EditableComboTakesTypedValues) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  ComboBox sizes;
  ASSERT_TRUE(sizes.create(&host.page, 603, Rect{10, 40, 80, 56}, "12"));
  auto* combo = dynamic_cast<wxComboBox*>(sizes.window());
  ASSERT_NE(combo, nullptr);
  // No drop height was passed, so the dropped height is just the rectangle's own, 56 minus 40.
  EXPECT_EQ(sizes.droppedHeight(), 16);
  EXPECT_TRUE(sizes.setDropHeight(400));
  EXPECT_EQ(sizes.droppedHeight(), 400);
  // Rows go straight into the wx control, which shows that getCount asks the window and keeps no
  // tally of its own.
  combo->Append("8");
  combo->Append("10");
  EXPECT_EQ(sizes.getCount(), 2);
  EXPECT_EQ(sizes.getInt(), 12);
  // The number comes from the edit text, not from a row: "12" is in the field although no row is
  // selected.
  EXPECT_EQ(sizes.getCurSel(), -1);
  EXPECT_TRUE(sizes.setCurSel(1));
  // Selecting row 1 copies its text into the edit part, replacing "12".
  EXPECT_EQ(sizes.getInt(), 10);
  EXPECT_TRUE(sizes.setText("13", false));
  EXPECT_EQ(sizes.getInt(), 13);
  // Setting the text is no edit by the user.
  EXPECT_EQ(host.page.count(603, CBN_EDITCHANGE), 0);
  EXPECT_TRUE(sizes.resetContent());
  EXPECT_EQ(sizes.getCount(), 0);
  // Resetting removes the typed text along with the rows.
  EXPECT_EQ(sizes.getTextLength(), 0);
}

TEST(ComboBoxTest, ComboOperationsServeTemplateLists) {
  QUILLORA_NEEDS_UI();
  test::RecordingDialog dialog;
  ComboBox display;
  // The starting values of selection and textLength differ from the expected results, so the
  // checks fail if the answer hook does not run.
  int count = 0, selection = -2, textLength = -1;
  bool setTextRefused = false;
  // The hook works on the dialog while doModal is running and ends it with endDialog. Results are
  // kept in locals and checked after doModal returns.
  ModalHook::setDialogAnswer([&](Dialog& d) {
    d.attachControl(1004, display);
    auto* choice = dynamic_cast<wxChoice*>(display.window());
    choice->Append("Left To Right");
    choice->Append("Random");
    display.setCurSel(1);
    count = display.getCount();
    selection = display.getCurSel();
    char text[32];
    textLength = display.getText(text, sizeof text);
    // "Other" matches no row, and a pick-only list has no edit part that could hold it.
    setTextRefused = !display.setText("Other", false);
    d.endDialog(IDOK);
  });
  dialog.doModal(AppModule::instance(), 9001, nullptr, 0);
  // The hook captures this test's locals by reference, so it must be removed before they go out of
  // scope.
  ModalHook::setDialogAnswer({});
  EXPECT_EQ(count, 2);
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(textLength, 6);  // a pick-only list's text is its selected row
  EXPECT_TRUE(setTextRefused);
  // Lets pending window destruction finish before the control is checked for having let go.
  test::pumpEvents();
  EXPECT_EQ(display.window(), nullptr);  // gone with its dialog
}

}  // namespace
}  // namespace quillora
