// Edit fields with input filters, typed into through the keyboard.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <ostream>
#include <string>

#include "UiTestSupport.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/MessageBeep.h"
#include "foundation/ui/PushButton.h"
#include "foundation/util/WxText.h"

namespace quillora {
namespace {

using test::PageHost;

// One row drives one run: a field is built with `start`, the selection is set, the characters of
// `typed` are pressed in order, and the text and the count of beeps are compared. `start` goes in
// before the filter is installed, so it need not be something the filter would let a user type.
struct TypingCase {
  const char* name;
  int mode;
  const char* start;
  long selectionFrom;  // -1: caret at the end
  long selectionTo;
  const char* typed;  // each character is one key press; '\b' is Backspace
  const char* result;
  // One beep for each refused key: "#(5)" in a digits field loses '#', '(' and ')', so 3.
  unsigned beeps;
};

// Rows with a selection show that the filter judges the text as it will be once the selection is
// replaced. In "-3", selecting 0 to 1 covers the minus, so a new one is accepted; selecting 1 to 2
// leaves it standing, so a second is refused.
const TypingCase kTypingCases[] = {
    {"minus before a signed integer", EditField::kSignedInteger, "12", 0, 0, "-", "-12", 0},
    {"minus after a signed integer", EditField::kSignedInteger, "12", -1, -1, "-", "12-", 0},
    {"second minus refused", EditField::kSignedInteger, "-12", -1, -1, "-", "-12", 1},
    // Judged against the text the key leaves: the selected minus goes.
    {"minus over a selected negative", EditField::kSignedInteger, "-3", 0, 2, "-4", "-4", 0},
    {"minus over the selected minus", EditField::kSignedInteger, "-3", 0, 1, "-", "-3", 0},
    {"minus beside a selected minus-less part", EditField::kSignedInteger, "-3", 1, 2, "-", "-3", 1},
    {"letters refused in integers", EditField::kSignedInteger, "", -1, -1, "4x2", "42", 1},
    {"minus signs anywhere in decimals", EditField::kSignedDecimal, "", -1, -1, "--5", "--5", 0},
    {"second point refused", EditField::kSignedDecimal, "", -1, -1, "1.5.", "1.5", 1},
    {"point replacing a selection holding the point", EditField::kUnsignedDecimal, "1.5", 0, 3, ".", ".", 0},
    {"point beside a selection", EditField::kUnsignedDecimal, "1.5", 2, 3, ".", "1.5", 1},
    {"no minus in unsigned decimals", EditField::kUnsignedDecimal, "", -1, -1, "-2.5", "2.5", 1},
    {"identifier cannot start with a digit", EditField::kIdentifier, "", -1, -1, "1", "", 1},
    {"identifier digit after a letter", EditField::kIdentifier, "", -1, -1, "a1_", "a1_", 0},
    {"digits refuse punctuation", EditField::kDigits, "", -1, -1, "#(5)", "5", 3},
    {"backspace always works", EditField::kDigits, "12", -1, -1, "\b3", "13", 0},
    {"letters only", EditField::kLetters, "", -1, -1, "a1B_", "aB", 2},
    {"no filter takes everything", EditField::kNoFilter, "", -1, -1, "a-1.#", "a-1.#", 0},
};

// Named in test listings by what it checks.
void PrintTo(const TypingCase& c, std::ostream* out) {
  *out << c.name;
}

// Empty, since each case builds its own host and field; it only ties the suite to its parameter
// type.
class EditFieldTyping : public ::testing::TestWithParam<TypingCase> {};

// Keys go through the real control rather than straight to filterAccepts, so this also covers the
// beep, the replacing of a selection and Backspace.
TEST_P(EditFieldTyping, FilterDecidesWhatEntersTheText) {
  QUILLORA_NEEDS_UI();
  const TypingCase& c = GetParam();
  PageHost host;
  EditField field;
  ASSERT_TRUE(field.create(&host.page, 500, Rect{10, 40, 160, 60}, c.start));
  field.setInputFilter(c.mode);
  auto* edit = static_cast<wxTextCtrl*>(field.window());
  ASSERT_TRUE(test::focusWindow(edit));
  // Set after focusing, because a GTK entry can change its selection when it gains the focus. A
  // negative selectionFrom means the end, and selectionTo is then ignored.
  if (c.selectionFrom < 0)
    edit->SetInsertionPointEnd();
  else
    edit->SetSelection(c.selectionFrom, c.selectionTo);

  // The counter runs on across cases, so only the difference from here belongs to this one.
  const unsigned beepsBefore = messageBeepCount();
  for (const char* p = c.typed; *p; ++p) {
    ASSERT_TRUE(test::gtk::pressKey(edit, *p == '\b' ? int{WXK_BACK} : int{*p}));
    // Each key must have taken effect before the next is judged: in "1.5." the last point is
    // refused because the first is already in the text.
    test::settleInput();
  }
  test::settleInput();
  EXPECT_EQ(fromWxString(edit->GetValue()), c.result);
  EXPECT_EQ(messageBeepCount() - beepsBefore, c.beeps);
}

// GoogleTest takes only letters, digits and underscores in these names and needs them unique, so
// "second point refused" becomes "second_point_refused". Two rows whose names differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, EditFieldTyping, ::testing::ValuesIn(kTypingCases),
                         [](const ::testing::TestParamInfo<TypingCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The checks read only the first 31 characters of the text.
TEST(EditFieldTest, FilterLooksAtTheFirst31Characters) {
  // 37 characters with the minus at index 35 and the point at index 36, both past the first 31, so
  // a second of either is let in. In `early` the minus is at index 1, where the check sees it. The
  // caret at 37 is the end of both texts.
  const std::string longText = std::string(35, '1') + "-.";
  EXPECT_TRUE(EditField::filterAccepts(EditField::kSignedInteger, '-', longText.c_str(), 37, 37));
  EXPECT_TRUE(EditField::filterAccepts(EditField::kUnsignedDecimal, '.', longText.c_str(), 37, 37));
  const std::string early = "1-" + std::string(35, '1');
  EXPECT_FALSE(EditField::filterAccepts(EditField::kSignedInteger, '-', early.c_str(), 37, 37));
  // Characters the code page lacks are no letters or digits.
  EXPECT_FALSE(EditField::filterAccepts(EditField::kLetters, -1, "", 0, 0));
  EXPECT_TRUE(EditField::filterAccepts(EditField::kNoFilter, -1, "", 0, 0));
  EXPECT_FALSE(EditField::filterAccepts(EditField::kLetters, 0xE9, "", 0, 0));  // é
  // An unknown mode takes everything.
  EXPECT_TRUE(EditField::filterAccepts(9, '#', "", 0, 0));
}

// A page with two digit fields and a button, created in the order that Tab is expected to follow.
// The constructor uses EXPECT because GoogleTest's ASSERT macros return from the function, which a
// constructor does not allow. The controls are members, so they are destroyed before the page in
// the base class.
class KeyboardHost : public PageHost {
 public:
  KeyboardHost() {
    EXPECT_TRUE(first.create(&page, 510, Rect{10, 40, 110, 60}, "1"));
    EXPECT_TRUE(second.create(&page, 511, Rect{120, 40, 220, 60}, "2"));
    EXPECT_TRUE(button.create(&page, 512, Rect{230, 40, 300, 63}, "Go"));
    first.setInputFilter(EditField::kDigits);
    second.setInputFilter(EditField::kDigits);
  }
  void focus(EditField& field) { EXPECT_TRUE(test::focusWindow(field.window())); }
  // The key is handed to the page's window, not to a field, so a test picks the receiver with
  // focus() first.
  void press(int key, bool shift = false) {
    EXPECT_TRUE(test::gtk::pressKey(page.window(), key, shift));
    test::settleInput();
  }
  EditField first;
  EditField second;
  PushButton button;
};

// Starts from the middle control, which has a neighbour on either side. The buffers are larger
// than the texts need, so a tab character that got in would show in the comparison.
TEST(EditFieldTest, TabAndShiftTabMoveTheFocusAndNeverEnterTheText) {
  QUILLORA_NEEDS_UI();
  KeyboardHost host;
  host.focus(host.second);
  host.press(WXK_TAB);
  EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == host.button.window(); }));
  host.focus(host.second);
  host.press(WXK_TAB, true);
  EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == host.first.window(); }));
  char text[8];
  host.second.getText(text, sizeof text);
  EXPECT_STREQ(text, "2");
  host.first.getText(text, sizeof text);
  EXPECT_STREQ(text, "1");
}

// Does nothing: having a handler at all is what changes how Enter behaves.
void noteCommit(EditField&, void*) {}

TEST(EditFieldTest, EnterMovesOnOnlyWithACommitHandler) {
  QUILLORA_NEEDS_UI();
  KeyboardHost host;
  host.focus(host.first);
  host.press(WXK_RETURN);
  // A further wait before checking that nothing happened, so that a late change of focus would
  // still be caught.
  test::settleInput();
  EXPECT_EQ(wxWindow::FindFocus(), host.first.window());
  EXPECT_EQ(host.page.count(IDOK, BN_CLICKED), 0);  // the field keeps Enter from the dialog

  // The focus is still in the first field, so the handler is the only difference from the press
  // above.
  host.first.setCommitHandler(&noteCommit, nullptr);
  host.press(WXK_RETURN);
  EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == host.second.window(); }));
  char text[8];
  host.first.getText(text, sizeof text);
  EXPECT_STREQ(text, "1");
}

TEST(EditFieldTest, ChangesAndFocusReachTheDialog) {
  QUILLORA_NEEDS_UI();
  KeyboardHost host;
  host.focus(host.first);
  // With the caret behind the "1", the key makes "17", which getInt reads at the end.
  static_cast<wxTextCtrl*>(host.first.window())->SetInsertionPointEnd();
  // Drops what creating and focusing the controls has reported, so the counts below start from
  // zero.
  host.page.commands.clear();
  host.press('7');
  EXPECT_TRUE(test::pumpUntil([&] { return host.page.count(510, EN_CHANGE) == 1; }));
  host.focus(host.second);
  EXPECT_EQ(host.page.count(510, EN_KILLFOCUS), 1);
  EXPECT_EQ(host.page.count(511, EN_SETFOCUS), 1);
  EXPECT_EQ(host.first.getInt(), 17);
}

TEST(EditFieldTest, DisplayFontTakesTheFieldsCellHeight) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  EditField field;
  ASSERT_TRUE(field.create(&host.page, 520, Rect{10, 40, 160, 60}, "Text"));
  // Read before setDisplayFont changes the window's font. With a cell height of 17, trunc(0.5 -
  // 17) is trunc(-16.5) = -16, kept as 16, which is the 17 - 1 expected below.
  const int cellHeight = field.window()->GetCharHeight();
  Font font;
  ASSERT_TRUE(font.setFaceName("Courier New"));
  font.setBold(true);
  EXPECT_TRUE(field.setDisplayFont(font));
  EXPECT_STREQ(field.displayFont().getFaceName(), "Courier New");
  EXPECT_TRUE(field.displayFont().isBold());
  // The size trunc(0.5 - cell height) is stored as a positive (cell) height, which
  // comes out one pixel below the field's own.
  EXPECT_EQ(field.displayFont().logFont().height, cellHeight - 1);
  EXPECT_TRUE(field.window()->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD);

  // With no window to measure, the call still succeeds and keeps the font. The negative height is
  // the LOGFONT form for a character height rather than a cell height.
  EditField unbuilt;
  EXPECT_TRUE(unbuilt.setDisplayFont(font));
  EXPECT_EQ(unbuilt.displayFont().logFont().height, -10);  // size 10 without a field
}

}  // namespace
}  // namespace quillora
