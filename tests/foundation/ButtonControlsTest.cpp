// Push, check, radio, static, group, colour and font buttons on real windows.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <array>

#include "NativeDialogDriver.h"
#include "UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/FontButton.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/RadioButton.h"
#include "foundation/ui/StaticText.h"

namespace quillora {
namespace {

using test::PageHost;

// Colours hold red in the lowest byte, then green, then blue. Teal is therefore 0x80 in the upper
// two bytes and 0 in the lowest.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kTeal = 0x808000;

TEST(ButtonControlsTest, CheckBoxStatesCountOnlyCheckedAsChecked) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  CheckBox box;
  ASSERT_TRUE(box.create(&host.page, 400, Rect{10, 40, 150, 56}, "Loop"));
  EXPECT_FALSE(box.isChecked());
  box.setChecked(true, true);
  EXPECT_TRUE(box.isChecked());
  box.setChecked(false, false);
  EXPECT_FALSE(box.isChecked());

  // Indeterminate: a three-state template box (item 1010 of the sample dialog).
  test::RecordingDialog dialog;
  CheckBox mixed, manual;
  // Both start as true, so the checks at the end also fail if the dialog callback has not run.
  bool mixedChecked = true, manualChecked = true;
  // The callback works on the controls while the dialog is open and carries the results out
  // through the captured variables.
  ModalHook::setDialogAnswer([&](Dialog& d) {
    d.attachControl(1010, mixed);
    d.attachControl(1009, manual);
    static_cast<wxCheckBox*>(mixed.window())->Set3StateValue(wxCHK_UNDETERMINED);
    mixedChecked = mixed.isChecked();
    // A plain check box leaves its state to the dialog: the toolkit's toggle is undone
    // and the click only reported.
    static_cast<wxCheckBox*>(manual.window())->SetValue(true);
    // SetValue changes a wxCheckBox without raising an event, so the click is sent to the handler
    // by hand.
    wxCommandEvent click(wxEVT_CHECKBOX, manual.window()->GetId());
    manual.window()->GetEventHandler()->ProcessEvent(click);
    manualChecked = manual.isChecked();
    d.endDialog(IDOK);
  });
  dialog.doModal(AppModule::instance(), 9001, nullptr, 0);
  // The callback holds references to locals of this test and must not outlive them.
  ModalHook::setDialogAnswer({});
  EXPECT_FALSE(mixedChecked);
  EXPECT_FALSE(manualChecked);
  EXPECT_EQ(dialog.count(1009, BN_CLICKED), 1);
}

TEST(ButtonControlsTest, RadioButtonsBuiltInCodeAreKeptByTheirOwner) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  // wxWidgets groups radio buttons created in a row under one parent unless their style says
  // otherwise. The two here must stay independent, both when one is checked and when one is
  // cleared.
  RadioButton left, right;
  ASSERT_TRUE(left.create(&host.page, 410, Rect{10, 40, 100, 56}, "Left"));
  ASSERT_TRUE(right.create(&host.page, 411, Rect{10, 60, 100, 76}, "Right"));
  EXPECT_TRUE(left.setChecked(true, true));
  EXPECT_TRUE(right.setChecked(true, false));
  // Not grouped: checking one leaves the other alone.
  EXPECT_TRUE(left.isChecked());
  EXPECT_TRUE(right.isChecked());
  EXPECT_TRUE(left.setChecked(false, false));
  EXPECT_FALSE(left.isChecked());
  EXPECT_TRUE(right.isChecked());
  // No such icon among the resources.
  EXPECT_FALSE(left.setIcon(31999));
}

TEST(ButtonControlsTest, LabelsAndGroupBoxes) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  StaticText fromTable, missing;
  ASSERT_TRUE(fromTable.createFromStringId(&host.page, 420, Rect{10, 40, 110, 60}, 61403));
  // An unknown string id does not make creation fail: the label exists and its text is empty.
  ASSERT_TRUE(missing.createFromStringId(&host.page, 421, Rect{10, 60, 110, 80}, 3));  // no such string
  char text[64];
  fromTable.getText(text, sizeof text);
  EXPECT_STREQ(text, "Error");
  EXPECT_EQ(missing.getTextLength(), 0);
  EXPECT_NE(dynamic_cast<wxStaticText*>(fromTable.window()), nullptr);

  GroupBox group;
  ASSERT_TRUE(group.create(&host.page, 422, Rect{200, 40, 400, 200}, "Remove"));
  EXPECT_NE(dynamic_cast<wxStaticBox*>(group.window()), nullptr);
  group.getText(text, sizeof text);
  EXPECT_STREQ(text, "Remove");
}

TEST(ButtonControlsTest, ColorSwatchIsAPaddedBottomUpBitmapOfTheColour) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  ColorButton button;
  // The rectangle gives left, top, right and bottom, so the swatch must measure 28 - 10 = 18 by 56
  // - 40 = 16.
  ASSERT_TRUE(button.create(&host.page, 430, Rect{10, 40, 28, 56}, ""));
  button.setColor(kRed, true);
  EXPECT_EQ(button.getColor(), kRed);
  const ColorButton::Swatch* swatch = button.swatch();
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->width, 18);
  EXPECT_EQ(swatch->height, 16);
  EXPECT_EQ(swatch->bitsPerPixel, 24);
  // 18 pixels of three bytes are 54, padded to 56.
  EXPECT_EQ(swatch->rowBytes(), 56);
  // Checked before the loop, which indexes 16 rows of 56 bytes, 896 in all, without further bounds
  // checks.
  ASSERT_EQ(swatch->pixels.size(), 56u * 16u);
  for (int row = 0; row < 16; ++row) {
    const uint8_t* line = swatch->pixels.data() + row * 56;
    for (int x = 0; x < 18; ++x) {
      ASSERT_EQ(line[x * 3], 0) << row << "," << x;        // blue
      ASSERT_EQ(line[x * 3 + 1], 0) << row << "," << x;    // green
      ASSERT_EQ(line[x * 3 + 2], 255) << row << "," << x;  // red
    }
    // The two padding bytes after the 54 colour bytes must be zero.
    EXPECT_EQ(line[54], 0);
    EXPECT_EQ(line[55], 0);
  }
  // What the button shows is that colour.
  const wxBitmap shown = static_cast<wxButton*>(button.window())->GetBitmap();
  ASSERT_TRUE(shown.IsOk());
  const wxImage image = shown.ConvertToImage();
  EXPECT_EQ(image.GetRed(9, 8), 255);
  EXPECT_EQ(image.GetGreen(9, 8), 0);
  EXPECT_EQ(image.GetBlue(9, 8), 0);

  // White shows on a pale button: a dark frame goes round what the button shows, and the
  // stored swatch stays the plain colour.
  button.setColor(0xFFFFFF, false);
  const wxImage white = static_cast<wxButton*>(button.window())->GetBitmap().ConvertToImage();
  ASSERT_EQ(white.GetWidth(), 18);
  // The last column is 17 and the last row 15. Together with the middle of the top edge these
  // points show that the frame runs round the picture.
  for (const wxPoint corner : {wxPoint(0, 0), wxPoint(17, 0), wxPoint(0, 15), wxPoint(17, 15), wxPoint(9, 0)})
    EXPECT_LT(white.GetRed(corner.x, corner.y), 0x80) << corner.x << "," << corner.y;
  EXPECT_EQ(white.GetRed(9, 8), 255);
  // One pixel in from the corner is white again, so the frame is a single pixel wide.
  EXPECT_EQ(white.GetGreen(1, 1), 255);
  // The swatch's own first pixel has no frame: it is still full white.
  EXPECT_EQ(button.swatch()->pixels[0], 255);

  button.setColor(kTeal, false);
  EXPECT_EQ(button.swatch()->pixels[0], 0x80);  // blue
  EXPECT_EQ(button.swatch()->pixels[1], 0x80);  // green
  EXPECT_EQ(button.swatch()->pixels[2], 0x00);  // red
}

// The dialog opens on a real press and is cancelled as a user would; the owner still
// hears of exactly one click and the colour stays.
TEST(ButtonControlsTest, CancellingTheColourDialogStillSendsOneClick) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  ColorButton button;
  ASSERT_TRUE(button.create(&host.page, 431, Rect{10, 40, 40, 60}, ""));
  button.setColor(kTeal, false);
  // Declared outside the block so that what the driver saw can still be read once the driver is
  // gone.
  test::NativeDialogView view;
  {
    test::NativeDialogDriver driver(test::kGtkCancel, view);
    ASSERT_TRUE(test::gtk::clickButton(button.window()));
    // Waits for both the dialog and the owner's notification, since either alone would let the
    // checks run too early.
    ASSERT_TRUE(test::pumpUntil([&] { return driver.dialogsSeen() == 1 && !host.page.commands.empty(); }));
    // Further input is let through before counting, so that a second click would show up in
    // commands.
    test::settleInput();
  }
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(button.getColor(), kTeal);
  // Must hold before commands[0] is read below.
  ASSERT_EQ(host.page.commands.size(), 1u);
  EXPECT_EQ(host.page.commands[0].id, 431);
  EXPECT_EQ(host.page.commands[0].code, BN_CLICKED);
  EXPECT_EQ(host.page.commands[0].control, button.window());
}

TEST(ButtonControlsTest, ConfirmedColourIsTakenAndCustomColoursKeptOnlyWhenGiven) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  ColorButton button;
  ASSERT_TRUE(button.create(&host.page, 432, Rect{10, 40, 40, 60}, ""));
  std::array<wxColour, 16> seen;
  bool fullOpen = false;
  // Stands in for the user: records the sixteen custom colours the dialog was given, then picks
  // red, changes custom slot 3 and confirms. The cast relies on chooseColor opening a
  // wxColourDialog.
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    wxColourData& data = static_cast<wxColourDialog&>(dialog).GetColourData();
    fullOpen = data.GetChooseFull();
    for (int i = 0; i < 16; ++i) seen[i] = data.GetCustomColour(i);
    data.SetColour(wxColour(255, 0, 0));
    data.SetCustomColour(3, wxColour(1, 2, 3));
    return int{wxID_OK};
  });

  // With no array set, all sixteen custom colours must start as white, and the change to slot 3
  // has nowhere to go.
  ColorButton::setCustomColors(nullptr);
  button.chooseColor();
  EXPECT_TRUE(fullOpen);
  for (const wxColour& colour : seen) EXPECT_EQ(colour, *wxWHITE);
  EXPECT_EQ(button.getColor(), kRed);
  EXPECT_EQ(button.swatch()->pixels[2], 255);

  // Nothing was kept: the next dialog starts white again.
  button.chooseColor();
  EXPECT_EQ(seen[3], *wxWHITE);

  ColorButton::CustomColors kept{};
  // Black filling makes the slots differ from the white default, so teal in slot 0 can only have
  // come from this array.
  kept.fill(0x000000);
  kept[0] = kTeal;
  ColorButton::setCustomColors(&kept);
  button.chooseColor();
  EXPECT_EQ(seen[0], wxColour(0, 0x80, 0x80));
  // The dialog's change is written back into the caller's array: red 1, green 2, blue 3 pack into
  // 0x030201.
  EXPECT_EQ(kept[3], 0x030201u);
  // The setting is static while the array is a local, so it has to be cleared before the array
  // goes away.
  ColorButton::setCustomColors(nullptr);
  ModalHook::setSystemAnswer({});

  // Pending events are delivered first; each of the three chooseColor calls then accounts for one
  // click.
  test::pumpEvents();
  EXPECT_EQ(host.page.count(432, BN_CLICKED), 3);
}

// One style and size with the caption expected for them: face, style words, size and pt. Regular
// appears when neither bold nor italic is set, and with both set Bold comes first.
struct CaptionCase {
  bool bold;
  bool italic;
  int size;
  const char* caption;
};

TEST(ButtonControlsTest, FontButtonShowsFaceStyleAndSize) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  FontButton button;
  // defaultHeight is asked before the window exists, so it must not depend on one. At 23 the
  // bottom edge is 40 + 23 = 63.
  ASSERT_TRUE(button.create(&host.page, 440, Rect{10, 40, 210, 40 + button.defaultHeight()}, ""));
  EXPECT_EQ(button.defaultHeight(), 23);
  const CaptionCase cases[] = {
      {true, false, 12, "Arial Bold 12 pt"},
      {false, false, 12, "Arial Regular 12 pt"},
      {false, true, 24, "Arial Italic 24 pt"},
      {true, true, 9, "Arial Bold Italic 9 pt"},
  };
  // The same button takes every font in turn, so each caption must replace the one before it
  // completely.
  for (const CaptionCase& c : cases) {
    Font font;
    ASSERT_TRUE(font.setFaceName("Arial"));
    font.setBold(c.bold);
    font.setItalic(c.italic ? 1 : 0);
    font.setSize(c.size);
    button.setFont(font, true);
    char caption[64];
    button.getText(caption, sizeof caption);
    EXPECT_STREQ(caption, c.caption);
  }
}

struct ChangeRecord {
  int calls = 0;
  void* context = nullptr;
  std::string face;
};

// The context is the ChangeRecord itself. Its address is stored as well, so the test can check
// that the pointer given to the constructor comes back unchanged, and the face name is copied for
// use after the call.
void recordChange(Font& font, void* context) {
  auto* record = static_cast<ChangeRecord*>(context);
  ++record->calls;
  record->context = context;
  record->face = font.getFaceName();
}

TEST(ButtonControlsTest, FontButtonTellsItsHandlerOnlyOfAChosenFont) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  ChangeRecord record;
  FontButton button(&recordChange, &record);
  ASSERT_TRUE(button.create(&host.page, 441, Rect{10, 40, 210, 63}, ""));
  ASSERT_TRUE(button.onAttached());
  // The hook casts its dialog to wxFontDialog, which needs the system chooser. The setting is
  // switched back below so that it does not reach other tests.
  setUseSystemFontChooser(true);
  // Captured by reference: changing it between the two calls turns the same hook from cancelling
  // into confirming.
  int answer = wxID_CANCEL;
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    if (answer == wxID_OK) {
      wxFontData& data = static_cast<wxFontDialog&>(dialog).GetFontData();
      data.SetChosenFont(wxFont(wxFontInfo(18).FaceName("Liberation Serif").Bold()));
    }
    return answer;
  });
  button.chooseFont();
  // A cancelled dialog must not reach the handler, though it still counts as a click in the total
  // of two at the end.
  EXPECT_EQ(record.calls, 0);
  answer = wxID_OK;
  button.chooseFont();
  ModalHook::setSystemAnswer({});
  setUseSystemFontChooser(false);
  EXPECT_EQ(record.calls, 1);
  EXPECT_EQ(record.context, &record);
  EXPECT_EQ(record.face, "Liberation Serif");
  EXPECT_TRUE(button.font().isBold());
  char caption[64];
  button.getText(caption, sizeof caption);
  // The size is read back from the button instead of being fixed at the 18 points requested; what
  // is checked is that caption and font agree.
  EXPECT_EQ(std::string(caption), "Liberation Serif Bold " + std::to_string(button.font().getSize()) + " pt");
  test::pumpEvents();
  EXPECT_EQ(host.page.count(441, BN_CLICKED), 2);
}

}  // namespace
}  // namespace quillora
