// The control base on real windows: text and number operations, creation and binding,
// geometry, and a panel laid out in code with the default heights and gaps.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::PageHost;

TEST(ControlTest, NumbersAreReadFromTheLeadingDigits) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  EditField field;
  ASSERT_TRUE(field.create(&host.page, 300, Rect{10, 40, 110, 60}, ""));
  struct Case {
    const char* text;
    int asInt;
    double asDouble;
  };
  // Leading blanks and a sign are accepted, reading stops at the first character that does not
  // fit, and text without digits gives 0. The integer stops at 2147483647 for 99999999999, while
  // the double keeps the full value.
  const Case cases[] = {
      {"", 0, 0.0},       {"12abc", 12, 12.0}, {"abc", 0, 0.0}, {"-7", -7, -7.0},
      {"  42", 42, 42.0}, {"2.5", 2, 2.5},     {"+3x", 3, 3.0}, {"99999999999", 2147483647, 99999999999.0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(field.setText(c.text, false));
    EXPECT_EQ(field.getInt(), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(field.getDouble(), c.asDouble) << c.text;
  }
}

TEST(ControlTest, SetNumberBuildsItsFormatFromWidthAndDecimals) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  StaticText label;
  ASSERT_TRUE(label.create(&host.page, 301, Rect{10, 40, 110, 60}, ""));
  struct Case {
    double value;
    int width;
    int decimals;
    const char* shown;
  };
  // Width 0 leaves the width out of the format. Zero decimals alone gives printf's usual six
  // places, 1.500000, but with a width it means none, so 42 in width 6 has four blanks in front.
  // Exact halves round to the even digit: -0.25 shows as -0.2 and 2.5 as 2.
  const Case cases[] = {
      {1.5, 0, 2, "1.50"},         {1.5, 0, 0, "1.500000"}, {42, 6, 0, "    42"},
      {3.14159, 8, 3, "   3.142"}, {-0.25, 0, 1, "-0.2"},   {2.5, 3, 0, "  2"},
  };
  char text[64];
  for (const Case& c : cases) {
    ASSERT_TRUE(label.setNumber(c.value, c.width, c.decimals, true));
    label.getText(text, sizeof text);
    EXPECT_STREQ(text, c.shown) << c.value << " " << c.width << " " << c.decimals;
  }
}

TEST(ControlTest, FormattedTextLongerThanTheFirstBufferIsWhole) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  EditField field;
  ASSERT_TRUE(field.create(&host.page, 302, Rect{10, 40, 110, 60}, ""));
  // Long enough to make the formatted text 1009 characters: 7 for "50% of ", 1000 of the tail and
  // 2 for the literal "%s".
  const std::string tail(1000, 'x');
  // A '%' inside an argument stays a '%'.
  ASSERT_TRUE(field.setTextFormatted(false, "%d%% of %s", 50, (tail + "%s").c_str()));
  const std::string expected = "50% of " + tail + "%s";
  EXPECT_EQ(field.getTextLength(), static_cast<int>(expected.size()));
  std::string read(2000, '\0');
  const int length = field.getText(read.data(), static_cast<int>(read.size()));
  // The returned length leaves out the NUL, so cutting to it drops the unused rest of the buffer.
  read.resize(static_cast<size_t>(length));
  EXPECT_EQ(read, expected);

  // A short buffer gets what fits and its NUL.
  char small[5] = {'?', '?', '?', '?', '?'};
  // Five bytes hold four characters and the NUL; the result is the number copied, not the length
  // of the full text.
  EXPECT_EQ(field.getText(small, sizeof small), 4);
  EXPECT_STREQ(small, "50% ");
}

TEST(ControlTest, TextIsWindows1252AtTheEdge) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  EditField field;
  ASSERT_TRUE(field.create(&host.page, 303, Rect{10, 40, 110, 60}, ""));
  // E9 and 80 are single bytes for é and €. The window holds them as Unicode, and reading turns
  // them back into the same two bytes, so the length is 6.
  ASSERT_TRUE(field.setText("caf\xE9 \x80", false));
  EXPECT_EQ(static_cast<wxTextCtrl*>(field.window())->GetValue(), wxString::FromUTF8("café €"));
  char text[16];
  EXPECT_EQ(field.getText(text, sizeof text), 6);
  EXPECT_STREQ(text, "caf\xE9 \x80");
}

TEST(ControlTest, NamesAndPathsAreUtf8AtTheEdge) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  EditField field;
  StaticText label;
  ASSERT_TRUE(field.create(&host.page, 303, Rect{10, 40, 110, 60}, ""));
  ASSERT_TRUE(label.create(&host.page, 304, Rect{10, 70, 110, 90}, ""));
  const struct {
    std::string bytes;
    wxString shown;
    // Kept apart from the input because the two can differ: a lone E9 is shown as é and comes back
    // as the UTF-8 pair C3 A9.
    std::string readBack;
  } cases[] = {
      {"B\xC3\xBCro/Na\xC3\xAFve.swf", wxString::FromUTF8("Büro/Naïve.swf"), "B\xC3\xBCro/Na\xC3\xAFve.swf"},
      {"\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87 \xF0\x9F\x93\x81", wxString::FromUTF8("Док 文 📁"),
       "\xD0\x94\xD0\xBE\xD0\xBA \xE6\x96\x87 \xF0\x9F\x93\x81"},
      // Bytes that are no UTF-8 still show, as the code page's characters.
      {"caf\xE9 \x80 \xC3", wxString::FromUTF8("café € Ã"), "caf\xC3\xA9 \xE2\x82\xAC \xC3\x83"},
      {"", wxString(), ""},
  };
  for (const auto& c : cases) {
    // Runs on both an edit field and a label, since wx stores their texts in different ways.
    for (Control* control : {static_cast<Control*>(&field), static_cast<Control*>(&label)}) {
      ASSERT_TRUE(control->setUtf8Text(c.bytes, false));
      const wxString shown = control == &field ? static_cast<wxTextCtrl*>(field.window())->GetValue()
                                               : static_cast<wxStaticText*>(label.window())->GetLabelText();
      EXPECT_EQ(shown, c.shown) << c.bytes;
      EXPECT_EQ(control->getUtf8Text(), c.readBack) << c.bytes;
    }
  }
}

TEST(ControlTest, CreatingTwiceKeepsTheFirstWindow) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  PushButton button;
  ASSERT_TRUE(button.create(&host.page, 310, Rect{10, 40, 85, 63}, "First"));
  wxWindow* first = button.window();
  EXPECT_TRUE(button.ownsWindow());
  EXPECT_EQ(button.parentWindow(), host.page.window());
  // A control keeps one window for its lifetime on screen, so a second create is refused and
  // changes neither window nor id.
  EXPECT_FALSE(button.create(&host.page, 311, Rect{10, 70, 85, 93}, "Second"));
  EXPECT_EQ(button.window(), first);
  EXPECT_EQ(button.id(), 310);
  // The refusal is not recorded as a failed window creation; lastResult stays 0.
  EXPECT_EQ(button.lastResult(), 0);
}

TEST(ControlTest, CreatingWithoutAParentWindowFails) {
  QUILLORA_NEEDS_UI();
  // This dialog is never opened, so it has no window to serve as a parent.
  Dialog noWindow;
  PushButton button;
  EXPECT_FALSE(button.create(&noWindow, 312, Rect{0, 0, 10, 10}, "x"));
  EXPECT_EQ(button.window(), nullptr);
  EXPECT_EQ(button.lastResult(), Control::kWindowCreationFailed);
  // The base kinds build nothing and succeed while they have no window.
  Control plain;
  // A plain Control reports success without building anything, even under a parent that has no
  // window.
  EXPECT_TRUE(plain.create(&noWindow, 1, Rect{}, "x"));
  EXPECT_TRUE(plain.createFromStringId(&noWindow, 1, Rect{}, 61403));
  EXPECT_EQ(plain.window(), nullptr);
}

TEST(ControlTest, AttachBindsTheDialogItemAndDestroyLeavesIt) {
  QUILLORA_NEEDS_UI();
  // The value 77 given to the host reaches each control attached to its page, as userValue shows
  // below.
  PageHost host(77);
  EditField width;
  ASSERT_TRUE(host.page.attachControl(1101, width));
  ASSERT_NE(width.window(), nullptr);
  // Attaching binds to a window the dialog already has, so the dialog remains its owner. This is
  // what makes destroy leave the window alone further down.
  EXPECT_FALSE(width.ownsWindow());
  EXPECT_EQ(width.userValue(), 77);
  // The number comes from the text already in the dialog item; attaching does not overwrite it.
  EXPECT_EQ(width.getInt(), 550);
  EXPECT_EQ(Control::fromWindow(width.window()), &width);

  wxWindow* item = width.window();
  EXPECT_TRUE(width.destroy());
  // Destruction in wx may be deferred, so events are handled first; otherwise a window about to
  // disappear would still pass the checks.
  test::pumpEvents();
  EXPECT_EQ(width.window(), item);
  EXPECT_EQ(wxWindow::FindWindowById(item->GetId(), host.page.window()), item);

  EditField missing;
  // An id with no item in the dialog fails and leaves the control unbound, with id 0.
  EXPECT_FALSE(host.page.attachControl(4242, missing));
  EXPECT_EQ(missing.window(), nullptr);
  EXPECT_EQ(missing.id(), 0);
}

TEST(ControlTest, DestroyLetsAnOwnedWindowGo) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  StaticText label;
  ASSERT_TRUE(label.create(&host.page, 320, Rect{10, 40, 110, 60}, "Gone soon"));
  // A weak reference becomes null when wx really deletes the window, which the control's own
  // cleared pointer cannot show.
  wxWeakRef<wxWindow> window(label.window());
  EXPECT_TRUE(label.destroy());
  // The control lets go at once, while the window itself is only required to be gone after events
  // have been handled.
  EXPECT_EQ(label.window(), nullptr);
  EXPECT_FALSE(label.ownsWindow());
  test::pumpEvents();
  EXPECT_FALSE(window);
  // A new control may take the same id at once.
  StaticText again;
  ASSERT_TRUE(again.create(&host.page, 320, Rect{10, 40, 110, 60}, "Back"));
  // Destroying a control that has no window any more still succeeds.
  EXPECT_TRUE(label.destroy());
}

TEST(ControlTest, ControlsOutlivingTheirDialogAreHarmless) {
  QUILLORA_NEEDS_UI();
  // Declared outside the inner block so that both controls live longer than the dialog holding
  // their windows.
  EditField owned;
  EditField attached;
  {
    PageHost host;
    ASSERT_TRUE(owned.create(&host.page, 330, Rect{10, 40, 110, 60}, "1"));
    ASSERT_TRUE(host.page.attachControl(1101, attached));
  }
  // Both pointers are cleared when the dialog goes, whether the control owned its window or was
  // only attached. Later calls then see no window: setting text fails, numbers read 0 and destroy
  // succeeds.
  EXPECT_EQ(owned.window(), nullptr);
  EXPECT_EQ(attached.window(), nullptr);
  EXPECT_FALSE(owned.setText("2", true));
  EXPECT_EQ(attached.getInt(), 0);
  EXPECT_TRUE(owned.destroy());
}

TEST(ControlTest, GeometryMovesAndSizesWithoutTouchingTheOther) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  StaticText label;
  // Rect takes left, top, right and bottom, so this label is 110 - 10 = 100 wide and 60 - 40 = 20
  // high.
  ASSERT_TRUE(label.create(&host.page, 340, Rect{10, 40, 110, 60}, "Label"));
  int x = 0, y = 0, width = 0, height = 0;
  label.getPosition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 40);
  EXPECT_TRUE(label.getSize(width, height));
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 20);

  EXPECT_TRUE(label.setPosition(30, 50));
  EXPECT_EQ(label.getX(), 30);
  EXPECT_EQ(label.getY(), 50);
  EXPECT_EQ(label.getWidth(), 100);
  // Each single-axis setter must keep the other coordinate, which is why both are read after every
  // move.
  EXPECT_TRUE(label.setX(5));
  EXPECT_EQ(label.getX(), 5);
  EXPECT_EQ(label.getY(), 50);
  EXPECT_TRUE(label.setY(7));
  EXPECT_EQ(label.getX(), 5);
  EXPECT_EQ(label.getY(), 7);

  EXPECT_TRUE(label.setWidth(150));
  EXPECT_EQ(label.getWidth(), 150);
  EXPECT_EQ(label.getHeight(), 20);
  EXPECT_TRUE(label.setHeight(30));
  EXPECT_EQ(label.getWidth(), 150);
  EXPECT_EQ(label.getHeight(), 30);
  EXPECT_EQ(label.getX(), 5);

  Rect screen;
  label.getWindowRect(screen);
  // Only the size is compared, since the position on the screen depends on where the host window
  // was placed.
  EXPECT_EQ(screen.width(), 150);
  EXPECT_EQ(screen.height(), 30);

  EXPECT_TRUE(label.hide());
  EXPECT_FALSE(label.window()->IsShown());
  // The result tells whether the label was visible before the call: true from hide above, false
  // here because it was hidden.
  EXPECT_FALSE(label.show(true));
  EXPECT_TRUE(label.window()->IsShown());
  label.enable(false);
  EXPECT_FALSE(label.window()->IsEnabled());
  label.enable(true);
  label.disableAll();
  EXPECT_FALSE(label.window()->IsEnabled());
  EXPECT_TRUE(label.update());
}

// The layout rule of the panels built in code: a control is its default height high, the
// next on a row starts a horizontal gap after the previous one when a gap is stated, and
// the next row starts the last control's vertical gap below the row.
TEST(ControlTest, PanelBuiltInCodeUsesDefaultHeightsAndGaps) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  StaticText applyLabel, delayLabel, secLabel, colorLabel;
  DropDownList applyList;
  EditField delay;
  ColorButton color;
  PushButton apply;

  int x = 10, y = 10;
  ASSERT_TRUE(
      applyLabel.create(&host.page, 5900, Rect{x, y, x + 50, y + applyLabel.defaultHeight()}, "Apply To:"));
  // A label and the field it names touch, so only the label's width is added, with no gap.
  x += 50;
  // The trailing drop height is required: without it create succeeds but builds no window.
  ASSERT_TRUE(
      applyList.create(&host.page, 5901, Rect{x, y, x + 90, y + applyLabel.defaultHeight()}, "", 100));
  // The horizontal gap is 8, so the next label starts at 60 + 90 + 8 = 158.
  x += 90 + applyList.horizontalGap();
  ASSERT_TRUE(
      delayLabel.create(&host.page, 5902, Rect{x, y, x + 35, y + delayLabel.defaultHeight()}, "Delay:"));
  x += 35;
  ASSERT_TRUE(delay.create(&host.page, 5904, Rect{x, y, x + 50, y + delay.defaultHeight()}, ""));
  x += 50 + delay.horizontalGap();
  ASSERT_TRUE(secLabel.create(&host.page, 5903, Rect{x, y, x + 20, y + secLabel.defaultHeight()}, "sec"));
  // The second row starts at 10 + 20 + 8 = 38, using the height and gap of the edit field.
  y += delay.defaultHeight() + delay.verticalGap();
  x = 10;
  ASSERT_TRUE(
      colorLabel.create(&host.page, 6000, Rect{x, y, x + 50, y + colorLabel.defaultHeight()}, "Colour:"));
  x += 50;
  ASSERT_TRUE(color.create(&host.page, 6001, Rect{x, y, x + 18, y + color.defaultHeight()}, ""));
  // Advances by the label's height of 20, not the colour button's 16, so the last row starts at 38
  // + 20 + 8 = 66.
  y += colorLabel.defaultHeight() + colorLabel.verticalGap();
  ASSERT_TRUE(apply.create(&host.page, 6002, Rect{10, y, 85, y + apply.defaultHeight()}, "Apply"));

  struct Expected {
    const Control* control;
    int x, y, width, height;
  };
  // The drop-down list is left out of this table because its closed height depends on the system.
  const Expected expected[] = {
      {&applyLabel, 10, 10, 50, 20}, {&delayLabel, 158, 10, 35, 20}, {&delay, 193, 10, 50, 20},
      {&secLabel, 251, 10, 20, 20},  {&colorLabel, 10, 38, 50, 20},  {&color, 60, 38, 18, 16},
      {&apply, 10, 66, 75, 23},
  };
  for (const Expected& e : expected) {
    int px = 0, py = 0, width = 0, height = 0;
    e.control->getPosition(px, py);
    e.control->getSize(width, height);
    EXPECT_EQ(px, e.x) << e.control->id();
    EXPECT_EQ(py, e.y) << e.control->id();
    EXPECT_EQ(width, e.width) << e.control->id();
    EXPECT_EQ(height, e.height) << e.control->id();
  }
  // The list sits right after its label at the system's closed height.
  EXPECT_EQ(applyList.getX(), 60);
  EXPECT_EQ(applyList.getWidth(), 90);
}

}  // namespace
}  // namespace quillora
