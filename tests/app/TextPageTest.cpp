// The Text page: the list of items, the fields of the selected one, the values it refuses
// and how its controls follow the window's size.
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "app/TextPage.h"
#include "engine/EffectRegistry.h"
#include "engine/TextDocument.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/NativeDialogDriver.h"
#include "foundation/XInput.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/FontFace.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/IconResource.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/WxIds.h"
#include "swf/DefineFont2Tag.h"
#include "swf/SwfReader.h"

using namespace quillora;

namespace {

TextItem* addItem(TextDocument& document, const std::string& text) {
  auto item = std::make_unique<TextItem>();
  item->setText(text);
  item->setAlignToDocument(false);  // new items are aligned, which locks X and Y
  TextItem* raw = item.get();
  document.insertItem(std::move(item), document.itemCount());
  return raw;
}

// The page in its frame, hosted by a recorder, on a document of its own.
struct TextPageFixture {
  TextDocument document;
  test::RecordingPageHost host;
  test::PageFrame<TextPage> frame{TextPage::kTemplateId};
  TextPage& page = frame.page;

  TextPageFixture() {
    page.setHost(&host);
    page.load(document);
  }
  wxListCtrl* list() { return dynamic_cast<wxListCtrl*>(page.list().window()); }
  std::string cell(int row, int column) { return fromWxString(list()->GetItemText(row, column)); }
  // What a click on the row does.
  void clickRow(int row) { test::clickListRow(page, page.list(), row); }
  void press(int buttonId) {
    wxWindow* button = page.window()->FindWindow(toWxId(buttonId));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(test::gtk::clickButton(button));
    test::pumpEvents();
  }
  std::string text(Control& control) { return test::controlText(control); }
};

std::string stringText(uint32_t id) {
  return std::string(findString(id).value_or("?"));
}

TEST(TextPageTest, RefusedValuesShowTheirRangeAndBringBackThePreviousValue) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  TextItem* item = addItem(f.document, "Hello");
  item->setX(10);
  item->setY(20);
  item->setLeading(3);
  item->setTracking(4);
  item->setAlpha(200);
  item->setStartTime(1500);
  item->setDuration(250);
  f.page.load(f.document);
  f.clickRow(0);
  ASSERT_EQ(f.page.currentItem(), item);

  const struct {
    EditField& field;
    const char* typed;
    std::string message;
    const char* restored;
  } cases[] = {
      {f.page.xField(), "5001", "Please enter a valid X Position for the text (-5000 - 5000)", "10"},
      // Beyond 32 bits: refused, not wrapped into range.
      {f.page.xField(), "99999999999", "Please enter a valid X Position for the text (-5000 - 5000)", "10"},
      // Text that is not a number is refused, not read as far as it goes.
      {f.page.xField(), "12-3", "Please enter a valid X Position for the text (-5000 - 5000)", "10"},
      {f.page.alphaField(), "abc", "Please enter a valid Alpha value for the text (0 - 255)", "200"},
      {f.page.durationField(), "1.5s", "Please enter a valid Duration for the text (0.00 - 2000.00)", "0.25"},
      {f.page.yField(), "-5001", "Please enter a valid Y Position for the text (-5000 - 5000)", "20"},
      {f.page.leadingField(), "5001", "Please enter a valid Leading value for the text (-5000 - 5000)", "3"},
      {f.page.trackingField(), "-6000", "Please enter a valid Tracing value for the text (-5000 - 5000)",
       "4"},
      {f.page.alphaField(), "256", "Please enter a valid Alpha value for the text (0 - 255)", "200"},
      {f.page.startTimeField(), "2001", "Please enter a valid Start Time for the text (0.00 - 2000.00)",
       "1.50"},
      // 4294968 s is 704 ms once wrapped in 32 bits.
      {f.page.startTimeField(), "4294968", "Please enter a valid Start Time for the text (0.00 - 2000.00)",
       "1.50"},
      {f.page.durationField(), "2001", "Please enter a valid Duration for the text (0.00 - 2000.00)", "0.25"},
  };
  for (const auto& c : cases) {
    test::MessageCatcher catcher;
    // Leaving the field is what checks it.
    test::typeAndLeave(c.field, c.typed, f.page.textField().window());
    ASSERT_TRUE(test::pumpUntil([&] { return !catcher.messages.empty(); })) << c.typed;
    EXPECT_EQ(catcher.messages[0].caption, "Invalid Input");
    EXPECT_EQ(catcher.messages[0].text, c.message);
    EXPECT_EQ(f.text(c.field), c.restored) << c.message;
    EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == c.field.window(); })) << c.message;
    test::pumpEvents();
    EXPECT_EQ(catcher.messages.size(), 1u) << c.typed;
  }
  EXPECT_EQ(item->x(), 10);
  EXPECT_EQ(item->startTime(), 1500u);
  EXPECT_EQ(item->duration(), 250u);
  EXPECT_EQ(item->alpha(), 200);

  // A value in range goes into the item when the field is left.
  test::typeAndLeave(f.page.xField(), "-5000", f.page.yField().window());
  EXPECT_TRUE(test::pumpUntil([&] { return item->x() == -5000; }));
}

TEST(TextPageTest, ApplyStopsAtTheFirstRefusedValue) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  TextItem* item = addItem(f.document, "Hello");
  f.page.load(f.document);
  f.clickRow(0);
  test::MessageCatcher catcher;
  const int32_t x = item->x();
  f.page.xField().setText("12-3", true);
  EXPECT_FALSE(f.page.apply(f.document));
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].text, "Please enter a valid X Position for the text (-5000 - 5000)");
  EXPECT_EQ(item->x(), x);
  catcher.messages.clear();
  f.page.xField().setText("12", true);
  f.page.alphaField().setText("256", true);
  EXPECT_FALSE(f.page.apply(f.document));
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].text, "Please enter a valid Alpha value for the text (0 - 255)");
  EXPECT_EQ(item->x(), 12);  // copied before the refused value
  f.page.alphaField().setText("128", true);
  EXPECT_TRUE(f.page.apply(f.document));
  EXPECT_EQ(item->alpha(), 128);
}

TEST(TextPageTest, AddInsertsAfterTheSelectionAndRemoveSelectsTheRowAbove) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  addItem(f.document, "A");
  addItem(f.document, "B");
  f.page.load(f.document);
  ASSERT_EQ(f.page.selectedIndex(), -1);

  f.press(TextPage::kAddId);  // no selection: at the top
  ASSERT_EQ(f.document.itemCount(), 3);
  EXPECT_EQ(f.document.item(0)->text(), "New");
  EXPECT_EQ(f.cell(0, 0), "New");
  EXPECT_EQ(f.page.selectedIndex(), 0);
  EXPECT_EQ(f.page.currentItem(), f.document.item(0));
  EXPECT_EQ(f.text(f.page.textField()), "New");

  test::keepScreenshot(f.page.window(), "text_page");

  f.clickRow(2);  // the last row: appended
  f.press(TextPage::kAddId);
  ASSERT_EQ(f.document.itemCount(), 4);
  EXPECT_EQ(f.document.item(3)->text(), "New");
  EXPECT_EQ(f.document.item(2)->text(), "B");
  EXPECT_EQ(f.page.selectedIndex(), 3);

  f.clickRow(0);
  f.press(TextPage::kRemoveId);  // the first row: the new first row is selected
  ASSERT_EQ(f.document.itemCount(), 3);
  EXPECT_EQ(f.page.selectedIndex(), 0);
  EXPECT_EQ(f.page.currentItem(), f.document.item(0));
  EXPECT_EQ(f.text(f.page.textField()), "A");

  f.clickRow(2);
  f.press(TextPage::kRemoveId);
  EXPECT_EQ(f.page.selectedIndex(), 1);
  EXPECT_EQ(f.text(f.page.textField()), "B");
}

TEST(TextPageTest, ListColumnsAndRowTexts) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  TextItem* twoLines = addItem(f.document, "\r\nFirst line\r\nSecond line");
  twoLines->setEffect(nullptr);
  twoLines->setStartTime(61230);
  TextItem* plain = addItem(f.document, "Plain");
  plain->setEffect(nullptr);
  f.page.load(f.document);

  const struct {
    const char* name;
    int width;
  } columns[] = {{"Text", 180}, {"Effect", 100}, {"Start Time", 100}};
  ASSERT_EQ(f.list()->GetColumnCount(), 3);
  for (int i = 0; i < 3; ++i) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    ASSERT_TRUE(f.list()->GetColumn(i, column));
    EXPECT_EQ(fromWxString(column.GetText()), columns[i].name);
    EXPECT_EQ(column.GetWidth(), columns[i].width);
  }
  EXPECT_EQ(f.cell(0, 0), "First line");
  EXPECT_EQ(f.cell(0, 1), "N/A");
  EXPECT_EQ(f.cell(0, 2), TextItem::formatTime(61230));
  EXPECT_EQ(f.cell(1, 0), "Plain");
}

TEST(TextPageTest, MoveButtonsSelectTheMovedRow) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  for (const char* text : {"A", "B", "C"}) addItem(f.document, text);
  f.page.load(f.document);
  f.clickRow(1);
  f.press(TextPage::kMoveUpId);
  EXPECT_EQ(f.document.item(0)->text(), "B");
  EXPECT_EQ(f.page.selectedIndex(), 0);
  EXPECT_EQ(f.text(f.page.textField()), "B");
  f.press(TextPage::kMoveDownId);
  f.press(TextPage::kMoveDownId);
  EXPECT_EQ(f.document.item(2)->text(), "B");
  EXPECT_EQ(f.page.selectedIndex(), 2);
  EXPECT_EQ(f.cell(2, 0), "B");
  EXPECT_EQ(f.page.currentItem(), f.document.item(2));
}

// Moving takes the item with what was typed and chosen for it, as selecting another does.
TEST(TextPageTest, MovingAnItemKeepsItsUncommittedEdits) {
  QUILLORA_NEEDS_UI();
  EffectRegistry& registry = EffectRegistry::instance();
  registry.clear();
  ASSERT_TRUE(registry.build());
  struct Cleared {
    ~Cleared() { EffectRegistry::instance().clear(); }
  } cleared;
  for (const int button : {TextPage::kMoveUpId, TextPage::kMoveDownId}) {
    TextPageFixture f;
    for (const char* text : {"A", "B", "C"}) addItem(f.document, text);
    TextItem* moved = f.document.item(1);
    moved->setAlignToDocument(true);  // as a new item is: unticked below
    // The Effects window's choice, with an exit chosen under Fx Out.
    std::unique_ptr<TextEffect> chosen = registry.findEntrance("[None]")->clone();
    for (const auto& exit : registry.exitEffects())
      if (exit->name == "Spin Out") chosen->outEffect = exit->clone();
    ASSERT_NE(chosen->outEffect, nullptr);
    f.page.load(f.document);
    f.clickRow(1);
    f.host.effect = chosen.get();  // chosen once the item is selected
    f.page.textField().setText("Typed", true);
    f.press(TextPage::kAlignToDocumentId);
    ASSERT_FALSE(f.page.alignToDocument().isChecked());
    f.page.xField().setText("77", true);
    f.press(TextPage::kAlignCenterId);
    f.press(TextPage::kAlignBottomId);
    f.press(button);
    const int row = button == TextPage::kMoveUpId ? 0 : 2;
    ASSERT_EQ(f.document.item(row), moved) << button;
    EXPECT_EQ(moved->text(), "Typed");
    EXPECT_EQ(moved->x(), 77);
    EXPECT_EQ(moved->horizontalAlignment(), 1);
    EXPECT_EQ(moved->verticalAlignment(), 2);
    EXPECT_FALSE(moved->alignsToDocument());
    ASSERT_NE(moved->effect(), nullptr);
    ASSERT_NE(moved->effect()->outEffect, nullptr);
    EXPECT_EQ(moved->effect()->outEffect->name, "Spin Out");
    // The fields show the moved item as it now is.
    EXPECT_EQ(f.text(f.page.xField()), "77");
    EXPECT_EQ(f.cell(row, 0), "Typed");
  }
}

TEST(TextPageTest, AlignToDocumentPlacesTheTextAndLocksThePosition) {
  QUILLORA_NEEDS_UI();
  for (const int width : {320, 321}) {
    TextPageFixture f;
    ASSERT_TRUE(f.document.setMovieSize(width, 240));
    addItem(f.document, "Centre");
    f.page.load(f.document);
    f.clickRow(0);
    f.press(TextPage::kAlignCenterId);
    f.press(TextPage::kAlignMiddleId);
    f.press(TextPage::kAlignToDocumentId);
    EXPECT_TRUE(f.page.alignToDocument().isChecked());
    EXPECT_EQ(f.text(f.page.xField()), "160") << width;
    EXPECT_EQ(f.text(f.page.yField()), "120");
    EXPECT_FALSE(f.page.xField().window()->IsEnabled());
    EXPECT_FALSE(f.page.yField().window()->IsEnabled());
    f.press(TextPage::kAlignRightId);  // each click places the text again
    EXPECT_EQ(f.text(f.page.xField()), std::to_string(width));
    f.press(TextPage::kAlignToDocumentId);
    EXPECT_TRUE(f.page.xField().window()->IsEnabled());
    EXPECT_EQ(f.text(f.page.xField()), std::to_string(width));  // kept
  }
}

TEST(TextPageTest, StartAfterPreviousShowsTheComputedStartTime) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  TextItem* first = addItem(f.document, "First");
  first->setStartTime(1000);
  first->setDuration(2000);
  TextItem* second = addItem(f.document, "Second");
  f.page.load(f.document);
  f.clickRow(1);
  EXPECT_EQ(f.text(f.page.startTimeField()), "0.00");
  f.press(TextPage::kStartAfterPreviousId);
  EXPECT_TRUE(second->startAfterPrevious());
  EXPECT_NE(second->startTime(), 0u);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.2f", second->startTime() * 0.001);
  EXPECT_EQ(f.text(f.page.startTimeField()), expected);
  EXPECT_EQ(f.cell(1, 2), second->formatStartTime());
  EXPECT_FALSE(f.page.startTimeField().window()->IsEnabled());
  f.press(TextPage::kStartAfterPreviousId);
  EXPECT_FALSE(second->startAfterPrevious());
  EXPECT_TRUE(f.page.startTimeField().window()->IsEnabled());
}

TEST(TextPageTest, EveryControlHasItsTooltip) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  const struct {
    int controlId;
    uint32_t stringId;
  } cases[] = {
      {1001, 61473}, {1002, 61474}, {1011, 61475}, {1012, 61476}, {1000, 61477}, {1003, 61478}, {1008, 61491},
      {1058, 61494}, {1036, 61479}, {1010, 61480}, {1009, 61481}, {1022, 61482}, {1023, 61483}, {1024, 61484},
      {1016, 61485}, {1017, 61486}, {1018, 61487}, {1019, 61488}, {1020, 61490}, {1021, 61489}, {1013, 61492},
      {1014, 61493}, {1069, 61495}, {1065, 61496}, {1067, 61497}, {1066, 61498},
  };
  for (const auto& c : cases) {
    wxWindow* control = f.page.window()->FindWindow(toWxId(c.controlId));
    ASSERT_NE(control, nullptr) << c.controlId;
    EXPECT_EQ(fromWxString(control->GetToolTipText()), stringText(c.stringId)) << c.controlId;
    EXPECT_NE(stringText(c.stringId), "?") << c.stringId;
  }
  EXPECT_EQ(stringText(61473), "Add a new text item");
  EXPECT_EQ(stringText(61479), "Click to choose the font, style, and size for the text");
}

TEST(TextPageTest, AlignmentAndMoveIconsAreDrawn) {
  QUILLORA_NEEDS_UI();
  for (const int id : {219, 220, 221, 222, 223, 224, 262, 263}) {
    std::unique_ptr<wxIcon> icon;
    ASSERT_TRUE(loadIconResource(id, icon)) << id;
    EXPECT_EQ(icon->GetWidth(), 16) << id;
    EXPECT_EQ(icon->GetHeight(), 16) << id;
  }
  TextPageFixture f;
  for (const int id : {TextPage::kAlignLeftId, TextPage::kAlignBottomId})
    EXPECT_TRUE(f.page.radio(id).setIcon(219)) << id;
  EXPECT_TRUE(f.page.button(TextPage::kMoveUpId).setIcon(263));
}

TEST(TextPageTest, ResizingGrowsTheListMovesItsButtonsAndLowersTheRest) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  const int dx = 40, dy = 25;
  auto place = [&](int id) {
    wxWindow* w = f.page.window()->FindWindow(toWxId(id));
    return w ? w->GetRect() : wxRect();
  };
  const int buttons[] = {1001, 1002, 1011, 1012, 1180, 1181};
  const int below[] = {1003, 1036, 1008, 1058, 1022, 1023, 1024, 1016, 1021, 1010, 1009, 1117, 1118, 1119,
                       1120, 1121, 1168, 1169, 1013, 1014, 1167, 1069, 1065, 1066, 1067, 1140, 1153, 1173};
  const wxRect list = place(TextPage::kListId);
  // The anchors keep the client size they found and add the growth to it.
  const wxSize listClient = f.page.window()->FindWindow(toWxId(TextPage::kListId))->GetClientSize();
  std::map<int, wxRect> before;
  for (int id : buttons) before[id] = place(id);
  for (int id : below) before[id] = place(id);
  f.page.resizeBy(dx, dy);
  test::pumpEvents();
  const wxRect grown = place(TextPage::kListId);
  EXPECT_EQ(grown.GetPosition(), list.GetPosition());
  EXPECT_EQ(grown.GetSize(), listClient + wxSize(dx, dy));
  for (int id : buttons) EXPECT_EQ(place(id).GetPosition(), before[id].GetPosition() + wxPoint(dx, 0)) << id;
  for (int id : below) EXPECT_EQ(place(id).GetPosition(), before[id].GetPosition() + wxPoint(0, dy)) << id;
}

TEST(TextPageTest, RowsChosenWithMouseOrKeyboardAreShown) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  for (const char* text : {"Alpha", "Beta", "Gamma"}) addItem(f.document, text);
  f.page.load(f.document);
  EXPECT_FALSE(f.host.previewTextEnabled);
  wxWindow* rows = f.page.list().rowsWindow();
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(test::pumpUntil([&] { return rows->GetPosition().y > 0; }));
  wxRect rect;
  ASSERT_TRUE(f.list()->GetItemRect(1, rect));
  const wxPoint inRow = rect.GetPosition() + wxPoint(20, rect.height / 2) - rows->GetPosition();
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(inRow);
    mouse.SetEventObject(rows);
    mouse.m_leftDown = type == wxEVT_LEFT_DOWN;
    rows->GetEventHandler()->ProcessEvent(mouse);
  }
  ASSERT_TRUE(test::pumpUntil([&] { return f.page.currentItem() == f.document.item(1); }));
  EXPECT_EQ(f.text(f.page.textField()), "Beta");
  EXPECT_TRUE(f.host.previewTextEnabled);
  ASSERT_FALSE(f.host.shownEffects.empty());
  EXPECT_EQ(f.host.shownEffects.back(), f.document.item(1)->effect());

  // The arrow key moves the selection; the fields follow it.
  rows->SetFocus();
  test::pumpEvents();
  wxKeyEvent down(wxEVT_CHAR);
  down.m_keyCode = WXK_DOWN;
  down.SetEventObject(rows);
  rows->GetEventHandler()->ProcessEvent(down);
  ASSERT_TRUE(test::pumpUntil([&] { return f.page.selectedIndex() == 2; }));
  EXPECT_EQ(f.page.currentItem(), f.document.item(2));
  EXPECT_EQ(f.text(f.page.textField()), "Gamma");

  f.press(TextPage::kPreviewId);
  f.press(TextPage::kPreviewAllId);
  ASSERT_EQ(f.host.previewedItems.size(), 1u);
  EXPECT_EQ(f.host.previewedItems[0], 2);
  EXPECT_EQ(f.host.previewAllCalls, 1);
}

// The font and colour buttons, reached with Tab, open their dialogs on Space and on Return
// as every other button does, and what is chosen there reaches the item. Real keys.
TEST(TextPageTest, TheFontAndColorButtonsOpenTheirDialogsFromTheKeyboard) {
  QUILLORA_NEEDS_UI();
  TextPageFixture f;
  TextItem* item = addItem(f.document, "Keys");
  f.page.load(f.document);
  f.clickRow(0);
  ASSERT_EQ(f.page.currentItem(), item);
  // The font chooser is the program's own dialog or the system's, as the settings say.
  std::vector<std::string> opened;
  ModalHook::setDialogAnswer([&](Dialog& dialog) {
    opened.push_back("font");
    dialog.endDialog(IDCANCEL);
  });
  uint32_t chosen = 0x123456;
  ModalHook::setSystemAnswer([&](wxDialog& dialog) {
    auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
    opened.push_back(colours ? "colour" : "font");
    if (!colours) return int{wxID_CANCEL};
    colours->GetColourData().SetColour(wxColour(chosen & 0xFF, (chosen >> 8) & 0xFF, chosen >> 16));
    return int{wxID_OK};
  });
  const struct {
    Control& button;
    const char* dialog;
  } buttons[] = {{f.page.fontButton(), "font"}, {f.page.colorButton(), "colour"}};
  ASSERT_TRUE(test::focusWindow(f.page.textField().window()));
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.dialog);
    for (int tabs = 0; tabs < 30 && wxWindow::FindFocus() != b.button.window(); ++tabs) {
      ASSERT_TRUE(test::gtk::pressKey(f.page.window(), WXK_TAB));
      test::pumpEvents();
    }
    ASSERT_EQ(wxWindow::FindFocus(), b.button.window());
    for (int key : {int{' '}, int{WXK_RETURN}}) {
      SCOPED_TRACE(key);
      opened.clear();
      chosen += 0x10;
      ASSERT_TRUE(test::gtk::pressKey(f.page.window(), key));
      ASSERT_TRUE(test::pumpUntil([&] { return !opened.empty(); }));
      test::settleInput();
      EXPECT_EQ(opened, std::vector<std::string>{b.dialog});
    }
  }
  ModalHook::setDialogAnswer({});
  ModalHook::setSystemAnswer({});
  ASSERT_TRUE(f.page.apply(f.document));
  EXPECT_EQ(item->color(), chosen);
}

// The desktop's font dialog offers every weight and width a family has; a text item holds
// a face name, regular or bold. A face chosen between or beyond those weights is kept as
// the nearer of the two (semi-bold and heavier as bold); a narrow or condensed face by the
// name of its width's own family, whatever family the dialog lists it in. The font button
// says so, the movie's letters come from that face, and the project saves and opens it so.
// The real dialog, opened by a click on the button, the face chosen as its list chooses one.
TEST(TextPageTest, TheDesktopFontDialogsFaceIsKeptWithItsWidthAndTheNearestWeight) {
  QUILLORA_NEEDS_UI();
  test::MainWindowFixture fixture;
  fixture.addText("Wave");
  TextPage& page = fixture.frame.textPage();
  const std::filesystem::path folder = test::scratchFolder();
  const struct {
    const char* chosen;    // the face, as the dialog describes it
    const char* caption;   // the font button afterwards
    const char* family;    // the movie's font
    const char* faceFile;  // the file the letters come from
    bool bold;
    bool italic;
  } cases[] = {
      {"URW Gothic Semi-Bold 28", "URW Gothic Bold 28 pt", "URW Gothic", "URWGothic-Demi.", true, false},
      {"URW Gothic Semi-Bold Oblique 20", "URW Gothic Bold Italic 20 pt", "URW Gothic",
       "URWGothic-DemiOblique.", true, true},
      {"URW Bookman Light 16", "URW Bookman Regular 16 pt", "URW Bookman", "URWBookman-Light.", false, false},
      {"Liberation Sans Bold 14", "Liberation Sans Bold 14 pt", "Liberation Sans", "LiberationSans-Bold.",
       true, false},
      // Listed among DejaVu Sans's faces, drawn by the family of its width.
      {"DejaVu Sans Bold Semi-Condensed 22", "DejaVu Sans Condensed Bold 22 pt", "DejaVu Sans Condensed",
       "DejaVuSansCondensed-Bold.", true, false},
      {"Liberation Sans Narrow Italic Condensed 18", "Liberation Sans Narrow Italic 18 pt",
       "Liberation Sans Narrow", "LiberationSansNarrow-Italic.", false, true},
  };
  setUseSystemFontChooser(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    test::NativeDialogView view;
    test::NativeDialogDriver driver(test::kGtkOk, view, [&](wxDialog&, void* widget) {
      const auto choose = test::gtk::symbol<void (*)(void*, const char*)>("gtk_font_chooser_set_font");
      ASSERT_NE(choose, nullptr);
      choose(widget, c.chosen);
    });
    ASSERT_TRUE(test::gtk::clickButton(page.fontButton().window()));
    // The dialog runs in the click: it has gone when the click returns.
    test::pumpEvents();
    EXPECT_EQ(driver.dialogsSeen(), 1);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(test::controlText(page.fontButton()), c.caption);
    std::string shotName = std::string("font-button-") + c.chosen;
    std::replace(shotName.begin(), shotName.end(), ' ', '-');
    test::keepScreenshot(page.window(), shotName);

    ASSERT_TRUE(fixture.frame.applyPages());
    const Font& font = fixture.frame.document().item(0)->font().font;
    EXPECT_EQ(font.isBold(), c.bold);
    EXPECT_EQ(font.isItalic(), c.italic);
    EXPECT_NE(font.fontFile().find(c.faceFile), std::string::npos) << font.fontFile();
    const std::filesystem::path movie = folder / "weight.swf";
    ASSERT_TRUE(fixture.frame.document().exportSwf(PathString(movie.string()), -1, 0));
    test::keepArtifact(movie, shotName);
    SwfReader reader;
    ASSERT_TRUE(reader.openFile(PathString(movie.string()), true, 0, true));
    int fonts = 0;
    for (const auto& tag : reader.takeTags()) {
      const auto* defined = dynamic_cast<const DefineFont2Tag*>(tag.get());
      if (!defined) continue;
      ++fonts;
      EXPECT_EQ(defined->name, c.family);
      EXPECT_EQ((defined->flags & DefineFont2Tag::boldFlag) != 0, c.bold);
      EXPECT_EQ((defined->flags & DefineFont2Tag::italicFlag) != 0, c.italic);
    }
    EXPECT_EQ(fonts, 1);

    // Saved and opened again, the item has the same font.
    const std::filesystem::path project = folder / "weight.qlp";
    ASSERT_TRUE(fixture.frame.writeProject(PathString(project.string())));
    ASSERT_TRUE(fixture.frame.openProject(PathString(project.string())));
    test::clickListRow(page, page.list(), 0);
    EXPECT_EQ(test::controlText(page.fontButton()), c.caption);
  }
  setUseSystemFontChooser(false);
}

// The desktop's font dialog opens on the font the item is drawn with, at the size the item
// holds (26, not 26.25), described as the dialog lists that face: a face that is not
// installed as the one standing in for it, a narrow or condensed face with its width, an
// italic the family has only as light as its light italic. So a row is chosen and Return
// takes it. Confirmed as it opened, the item keeps its font, the face that is not installed
// by its own name; only the family, style or size the person picks is stored. It shows each
// face with the item's words. The real dialog, opened by a click through the X server and
// answered with Return there; the project saved.
TEST(TextPageTest, TheDesktopFontDialogOpensOnTheFontTheItemIsDrawnWith) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  test::MainWindowFixture fixture;
  fixture.addText("Stand in, caf\xE9");
  TextPage& page = fixture.frame.textPage();
  TextItem& item = *fixture.frame.document().item(0);
  const std::filesystem::path project = test::scratchFolder() / "stand-in.qlp";
  // Arial is not installed with the test's fonts: Liberation Sans stands in for it.
  ASSERT_EQ(FontFace::listedFamily("Arial", 400, false), "Liberation Sans")
      << "a machine with Arial installed";
  const struct {
    const char* face;
    int size;
    bool bold;
    bool italic;
    const char* opened;   // what the dialog shows chosen
    const char* picked;   // what the person picks in it before Return; nothing when null
    const char* caption;  // the font button after Return
    const char* stored;   // the item's font in the saved project
  } cases[] = {
      {"Arial", 26, false, false, "Liberation Sans 26", nullptr, "Arial Regular 26 pt",
       "fnt_name=\"Arial\" font_size=\"26\" font_italic=\"false\" font_bold=\"false\""},
      {"Arial", 9, true, false, "Liberation Sans Bold 9", nullptr, "Arial Bold 9 pt",
       "fnt_name=\"Arial\" font_size=\"9\" font_italic=\"false\" font_bold=\"true\""},
      {"Times New Roman", 20, false, false, "Liberation Serif 20", nullptr, "Times New Roman Regular 20 pt",
       "fnt_name=\"Times New Roman\" font_size=\"20\""},
      {"Courier New", 14, false, false, "Liberation Mono 14", nullptr, "Courier New Regular 14 pt",
       "fnt_name=\"Courier New\" font_size=\"14\""},
      {"Installed Nowhere", 18, false, false, "DejaVu Sans 18", nullptr, "Installed Nowhere Regular 18 pt",
       "fnt_name=\"Installed Nowhere\" font_size=\"18\""},
      {"DejaVu Sans", 31, false, false, "DejaVu Sans 31", nullptr, "DejaVu Sans Regular 31 pt",
       "fnt_name=\"DejaVu Sans\" font_size=\"31\""},
      // Another size: the family and style stay the item's.
      {"Arial", 26, false, false, "Liberation Sans 26", "Liberation Sans 30", "Arial Regular 30 pt",
       "fnt_name=\"Arial\" font_size=\"30\" font_italic=\"false\" font_bold=\"false\""},
      // Faces of another width and an italic that is light: opened on that face, another size
      // taken alone.
      {"Liberation Sans Narrow", 20, true, true, "Liberation Sans Narrow Bold Italic Condensed 20",
       "Liberation Sans Narrow Bold Italic Condensed 24", "Liberation Sans Narrow Bold Italic 24 pt",
       "fnt_name=\"Liberation Sans Narrow\" font_size=\"24\" font_italic=\"true\" font_bold=\"true\""},
      {"DejaVu Sans Condensed", 12, true, false, "DejaVu Sans Bold Semi-Condensed 12",
       "DejaVu Sans Bold Semi-Condensed 14", "DejaVu Sans Condensed Bold 14 pt",
       "fnt_name=\"DejaVu Sans Condensed\" font_size=\"14\" font_italic=\"false\" font_bold=\"true\""},
      {"URW Bookman", 16, false, true, "URW Bookman Light Italic 16", "URW Bookman Light Italic 18",
       "URW Bookman Italic 18 pt",
       "fnt_name=\"URW Bookman\" font_size=\"18\" font_italic=\"true\" font_bold=\"false\""},
      // Another style: the family stays the item's.
      {"Arial", 9, true, false, "Liberation Sans Bold 9", "Liberation Sans Italic 9", "Arial Italic 9 pt",
       "fnt_name=\"Arial\" font_size=\"9\" font_italic=\"true\" font_bold=\"false\""},
      // Another family, and one of another width.
      {"Arial", 26, false, false, "Liberation Sans 26", "DejaVu Serif 26", "DejaVu Serif Regular 26 pt",
       "fnt_name=\"DejaVu Serif\" font_size=\"26\""},
      {"DejaVu Sans", 10, true, false, "DejaVu Sans Bold 10", "DejaVu Sans Bold Semi-Condensed 10",
       "DejaVu Sans Condensed Bold 10 pt", "fnt_name=\"DejaVu Sans Condensed\" font_size=\"10\""},
  };
  setUseSystemFontChooser(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size) +
                 (c.picked ? std::string(", ") + c.picked : ""));
    Font font;
    ASSERT_TRUE(font.setFaceName(c.face));
    font.setBold(c.bold);
    font.setItalic(c.italic ? 1 : 0);
    font.setSize(c.size);
    item.setFont(font);
    fixture.frame.loadPages();
    test::clickListRow(page, page.list(), 0);
    std::string opened, sample;
    bool selectable = false;
    std::thread answer;
    test::NativeDialogView view;
    test::NativeDialogDriver driver(test::kAnsweredByTheTest, view, [&](wxDialog&, void* widget) {
      const auto shownFont = test::gtk::symbol<char* (*)(void*)>("gtk_font_chooser_get_font");
      const auto choose = test::gtk::symbol<void (*)(void*, const char*)>("gtk_font_chooser_set_font");
      const auto release = test::gtk::symbol<void (*)(void*)>("g_free");
      const auto buttonFor = test::gtk::symbol<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
      const auto sensitive = test::gtk::symbol<int (*)(void*)>("gtk_widget_is_sensitive");
      ASSERT_TRUE(shownFont && choose && release && buttonFor && sensitive);
      if (char* described = shownFont(widget)) {
        opened = described;
        release(described);
      }
      const auto shownSample = test::gtk::symbol<char* (*)(void*)>("gtk_font_chooser_get_preview_text");
      if (char* text = shownSample ? shownSample(widget) : nullptr) {
        sample = text;
        release(text);
      }
      if (c.picked) choose(widget, c.picked);
      void* select = buttonFor(widget, test::kGtkOk);
      selectable = select && sensitive(select);
      // Return as the person presses it; a dialog that cannot take it is cancelled after.
      answer = std::thread([] { runProgram({"xdotool", "key", "--delay", "50", "Return"}); });
    });
    // A dialog that does not take Return is cancelled in the end, failing the test.
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      const auto respond = test::gtk::symbol<void (*)(void*, int)>("gtk_dialog_response");
      if (wxDialog* running = driver.runningDialog(); running && respond)
        respond(running->GetHandle(), test::kGtkCancel);
    });
    giveUp.StartOnce(10000 * test::loadFactor());
    ASSERT_TRUE(test::x::click(page.fontButton().window()));
    ASSERT_TRUE(test::pumpUntil([&] { return driver.dialogsSeen() == 1 && answer.joinable(); }));
    answer.join();
    ASSERT_TRUE(test::pumpUntil([&] { return driver.runningDialog() == nullptr; }));
    giveUp.Stop();
    test::settleInput();
    EXPECT_EQ(opened, c.opened);
    // Each face shown with the item's own words.
    EXPECT_EQ(sample, "Stand in, caf\u00E9");
    EXPECT_TRUE(selectable);
    EXPECT_EQ(test::controlText(page.fontButton()), c.caption);
    ASSERT_TRUE(fixture.frame.applyPages());
    ASSERT_TRUE(fixture.frame.writeProject(PathString(project.string())));
    const std::vector<uint8_t> bytes = test::readFileBytes(project);
    const std::string saved(bytes.begin(), bytes.end());
    EXPECT_NE(saved.find(c.stored), std::string::npos) << saved.substr(0, 600);
  }
  setUseSystemFontChooser(false);
}

}  // namespace
