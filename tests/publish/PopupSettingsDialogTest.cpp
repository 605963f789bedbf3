// The Pop-Up Settings dialog: what it shows of the record, and what OK and Cancel store.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "foundation/UiTestSupport.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "publish/PopupSettings.h"
#include "publish/PopupSettingsDialog.h"

using namespace quillora;

namespace {


// The tests depend on this order: the values shown are joined into one string, so "100 100 0 0 "
// means width, height, x, y.
constexpr int kNumberIds[] = {PopupSettingsDialog::kWidthId, PopupSettingsDialog::kHeightId,
                              PopupSettingsDialog::kXId, PopupSettingsDialog::kYId};
// Not the order of the record's saved attributes: 1180 is the scrollbar, 1181 the toolbar and 1184
// the location.
constexpr int kCheckIds[] = {1179, 1180, 1181, 1182, 1183, 1184, 1185};

// Runs the dialog on the record; the body drives it and names the button to press.
int runDialog(PopupSettings& record, const std::function<int(PopupSettingsDialog&)>& body) {
  PopupSettingsDialog dialog(record);
  // Installed before doModal, which does not return until the dialog ends; the body has to run
  // from inside that call.
  ModalHook::setDialogAnswer([&](Dialog& running) {
    test::pumpEvents();
    const int button = body(dialog);
    wxWindow* control = running.window()->FindWindow(toWxId(button));
    // A missing button, a failed click or a window that stays open ends the dialog with -5. That
    // keeps the test from hanging, and since -5 is neither IDOK nor IDCANCEL, the result check
    // fails.
    if (!control || !test::gtk::clickButton(control) ||
        !test::pumpUntil([&] { return !running.window() || !running.window()->IsShown(); }))
      running.endDialog(-5);
  });
  const int result = dialog.doModal(AppModule::instance(), PopupSettingsDialog::kTemplateId, nullptr, 0);
  // The hook holds this call's dialog and body by reference, so it must be gone before they are.
  ModalHook::setDialogAnswer({});
  return result;
}

std::string shown(const Control& control) {
  char text[64] = {};
  control.getText(text, sizeof text);
  return text;
}

TEST(PopupSettingsDialogTest, ShowsTheRecordAndOkStoresTheControls) {
  QUILLORA_NEEDS_UI();
  PopupSettings record;
  std::string numbers;
  int checked = 0;
  std::string caption;
  const int result = runDialog(record, [&](PopupSettingsDialog& dialog) {
    caption = fromWxString(dialog.window()->GetLabel());
    // Read before anything is typed, so these are the record's values.
    for (int id : kNumberIds) numbers += shown(dialog.field(id)) + " ";
    for (int id : kCheckIds) checked += dialog.check(id).isChecked() ? 1 : 0;
    dialog.field(PopupSettingsDialog::kWidthId).setText("", true);  // empty: 0
    dialog.field(PopupSettingsDialog::kHeightId).setText("480", true);
    dialog.field(PopupSettingsDialog::kXId).setText("-20", true);
    dialog.field(PopupSettingsDialog::kYId).setText("99999999999", true);  // held at the limit
    for (int id : {1180, 1184}) dialog.check(id).setChecked(true, true);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(caption, "Pop-Up Settings");
  EXPECT_EQ(numbers, "100 100 0 0 ");
  EXPECT_EQ(checked, 0);
  // Starts from the defaults, so the five flags not ticked must stay false, and the emptied width
  // must become 0, not fall back to 100.
  PopupSettings expected;
  expected.width = 0;
  expected.height = 480;
  expected.x = -20;
  expected.y = INT32_MAX;
  expected.scrollbar = true;
  expected.location = true;
  EXPECT_EQ(record, expected);
  EXPECT_EQ(record.buildOpenScript("page.html"),
            "javascript:BX_Popup('page.html','thewin','width=0,height=480,left=-20,top=2147483647,toolbar=no,"
            "scrollbars=yes,resizable=no,directory=no,status=no,location=yes,menubar=no')");
}

TEST(PopupSettingsDialogTest, CancelLeavesTheRecord) {
  QUILLORA_NEEDS_UI();
  PopupSettings record;
  // Not the defaults, so a Cancel that reset the record would be noticed as well as one that
  // stored the controls.
  record.width = 640;
  record.toolbar = true;
  const PopupSettings before = record;
  std::vector<bool> shownFlags;
  const int result = runDialog(record, [&](PopupSettingsDialog& dialog) {
    for (int id : kCheckIds) shownFlags.push_back(dialog.check(id).isChecked());
    for (int id : kNumberIds) dialog.field(id).setText("7", true);
    // Every box is flipped and every number set to 7, so each field would differ if its control
    // were stored.
    for (int id : kCheckIds) dialog.check(id).setChecked(!dialog.check(id).isChecked(), true);
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(record, before);
  // Resizable, Scrollbar, Toolbar, ...: only the toolbar is set.
  EXPECT_EQ(shownFlags, (std::vector<bool>{false, false, true, false, false, false, false}));
  // Untouched defaults give the published page's call unchanged.
  EXPECT_EQ(PopupSettings{}.buildOpenScript("page.html"),
            "javascript:BX_Popup('page.html','thewin','width=100,height=100,left=0,top=0,toolbar=no,"
            "scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')");
}

}  // namespace
