// The preferences dialog: what its pages show of the record, what OK and Cancel store,
// and the update check it runs.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <string>
#include <vector>

#include "app/Preferences.h"
#include "app/PreferencesDialog.h"
#include "engine/TextItem.h"
#include "foundation/UiTestSupport.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "support/HttpTestServer.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
using test::HttpTestServer;

namespace {

// The buffer starts as zeros, so a list that writes nothing into it gives an empty string.
std::string selectedText(const DropDownList& list) {
  char text[64] = {};
  list.getSelection(text, sizeof text);
  return text;
}

// Runs the dialog on the record; the body drives it and names the button to press.
int runDialog(Preferences& record, const std::function<int(PreferencesDialog&)>& body) {
  // The dialog lives only as long as this call. The body sees it open with its events handled,
  // reads or changes its controls, and returns the id of the button that is then really clicked.
  PreferencesDialog dialog(record);
  ModalHook::setDialogAnswer([&](Dialog& running) {
    test::pumpEvents();
    const int button = body(dialog);
    wxWindow* control = running.window()->FindWindow(toWxId(button));
    // A missing button, a click that fails and a dialog that stays open all end in -5, which no
    // caller expects, so run() returns in each case.
    if (!control || !test::gtk::clickButton(control) ||
        !test::pumpUntil([&] { return !running.window() || !running.window()->IsShown(); }))
      running.endDialog(-5);
  });
  const int result = dialog.run(AppModule::instance(), nullptr);
  // The answer holds references to the dialog and the body, so it must be taken away before they
  // go out of scope.
  ModalHook::setDialogAnswer({});
  return result;
}

TEST(PreferencesDialogTest, PagesShowTheRecordAndOkStoresWhatTheyShow) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  // Stored values that the lists do not offer are moved to one they do: 25 recent projects show as
  // "10" and are saved as 10, -3 becomes 0, and version 6 shows as "5/MX/MX2004" and is saved as
  // 5. Row 0 of the version list stores 5 and row 1 stores 7.
  const struct {
    int32_t storedRecent;
    int32_t storedFla;
    int pickFla;  // -1 leaves the shown entry
    const char* shownRecent;
    const char* shownFla;
    int32_t savedRecent;
    int32_t savedFla;
  } cases[] = {
      {25, 6, -1, "10", "5/MX/MX2004", 10, 5}, {-3, 7, -1, "0", "MX2004/8", 0, 7},
      {4, 7, -1, "4", "MX2004/8", 4, 7},       {4, 5, 1, "4", "5/MX/MX2004", 4, 7},
      {10, 7, 0, "10", "MX2004/8", 10, 5},
  };
  for (const auto& c : cases) {
    Preferences record;
    record.recentProjects.setMaximum(c.storedRecent);
    record.flaFormatVersion = c.storedFla;
    record.useSystemFontChooser = false;
    record.checkForUpdates = true;
    std::string recent, fla;
    // Both start as the opposite of what is expected, so a body that never ran cannot pass.
    bool chooser = true, updates = false;
    const int result = runDialog(record, [&](PreferencesDialog& dialog) {
      GeneralPreferencesPage& general = dialog.generalPage();
      recent = selectedText(general.recentCount());
      fla = selectedText(general.flaVersion());
      chooser = general.systemFontChooser().isChecked();
      updates = dialog.updatesPage().automaticCheck().isChecked();
      // The shown texts are read before this line; afterwards they would tell of the pick and not
      // of the record.
      if (c.pickFla >= 0) general.flaVersion().setCurSel(c.pickFla);
      // Both boxes are turned to the opposite of the record's values, so the checks after OK prove
      // that the record was written.
      general.systemFontChooser().setChecked(true, true);
      dialog.updatesPage().automaticCheck().setChecked(false, true);
      return PreferencesDialog::kOkId;
    });
    EXPECT_EQ(result, IDOK) << c.storedRecent;
    EXPECT_EQ(recent, c.shownRecent);
    EXPECT_EQ(fla, c.shownFla) << c.storedFla;
    EXPECT_FALSE(chooser);
    EXPECT_TRUE(updates);
    EXPECT_EQ(record.recentProjects.maximum(), c.savedRecent);
    EXPECT_EQ(record.flaFormatVersion, c.savedFla);
    EXPECT_TRUE(record.useSystemFontChooser);
    EXPECT_FALSE(record.checkForUpdates);
  }
}

TEST(PreferencesDialogTest, CancelKeepsTheFontOfNewItems) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  Preferences record;
  // TextItem keeps one default font for the whole program. It is set from the record here so that
  // both begin with the face name held in "before".
  TextItem::setDefaultFont(record.defaultFont);
  const std::string before = TextItem::defaultFont().getFaceName();
  Font other;
  other.setFaceName("DejaVu Serif");
  other.setSize(20);
  ASSERT_NE(std::string(other.getFaceName()), before);

  // Cancel has to come first: OK changes the record and the shared default, after which neither
  // would match "before" any more.
  for (const int button : {PreferencesDialog::kCancelId, PreferencesDialog::kOkId}) {
    PreferencesDialog* shown = nullptr;
    ModalHook::setDialogAnswer([&](Dialog& running) {
      // The cast is not checked at run time; it holds because edit() below opens a
      // PreferencesDialog and the answer is taken away right after it.
      shown = static_cast<PreferencesDialog*>(&running);
      test::pumpEvents();
      shown->generalPage().defaultFont().setFont(other, true);
      wxWindow* control = running.window()->FindWindow(toWxId(button));
      if (!control || !test::gtk::clickButton(control) ||
          !test::pumpUntil([&] { return !running.window() || !running.window()->IsShown(); }))
        running.endDialog(-5);
    });
    const int result = PreferencesDialog::edit(AppModule::instance(), nullptr, record, nullptr);
    ModalHook::setDialogAnswer({});
    if (button == PreferencesDialog::kCancelId) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(record.defaultFont.getFaceName(), before);
      EXPECT_EQ(TextItem::defaultFont().getFaceName(), before);
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(record.defaultFont.getFaceName(), std::string("DejaVu Serif"));
      EXPECT_EQ(TextItem::defaultFont().getFaceName(), std::string("DejaVu Serif"));
    }
  }
  TextItem::setDefaultFont(record.defaultFont);
}

// "Letters of:" shows the choice kept, the desktop's language with the letters it gives; a
// new choice is kept on OK, which says once that it holds from the next start.
TEST(PreferencesDialogTest, LettersOfKeepsTheChoiceAndSaysWhenItHolds) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  // Fixes the desktop's language for the test, so the entry for a stored 0 reads "(Cyrillic)"
  // whatever machine runs it.
  xdg.environment().set("LC_ALL", "uk_UA.UTF-8");
  const std::string nextStart = "Texts take the letters of the new choice from the next start of Quillora.";
  // A stored 0 follows the desktop; row 0 of the list gives 0 and row 2 gives 1250. The message is
  // expected only when OK changes the value: 0 to 1250 and 1254 to 0 speak, while 1250 left alone
  // and a pick that is cancelled stay silent.
  const struct {
    int32_t stored;
    int pick;  // -1 leaves the shown entry
    int button;
    const char* shown;
    int32_t kept;
    std::vector<std::string> said;
  } cases[] = {
      {0, 2, PreferencesDialog::kOkId, "the desktop's language (Cyrillic)", 1250, {nextStart}},
      {1250, -1, PreferencesDialog::kOkId, "Central European", 1250, {}},
      {1250, 0, PreferencesDialog::kCancelId, "Central European", 1250, {}},
      {1254, 0, PreferencesDialog::kOkId, "Turkish", 0, {nextStart}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Preferences record;
    record.lettersCodePage = c.stored;
    std::string shown;
    ModalHook::setDialogAnswer([&](Dialog& running) {
      auto& dialog = static_cast<PreferencesDialog&>(running);
      test::pumpEvents();
      shown = selectedText(dialog.generalPage().lettersOf());
      if (c.pick >= 0) dialog.generalPage().lettersOf().setCurSel(c.pick);
      wxWindow* control = running.window()->FindWindow(toWxId(c.button));
      if (!control || !test::gtk::clickButton(control) ||
          !test::pumpUntil([&] { return !running.window() || !running.window()->IsShown(); }))
        running.endDialog(-5);
    });
    std::vector<std::string> said;
    // The message box needs an answer of its own beside the dialog's. The cast to a reference
    // throws if some other kind of system dialog turns up.
    ModalHook::setSystemAnswer([&](wxDialog& box) {
      said.push_back(fromWxString(dynamic_cast<wxMessageDialog&>(box).GetMessage()));
      return int{wxID_OK};
    });
    PreferencesDialog::edit(AppModule::instance(), nullptr, record, nullptr);
    ModalHook::setDialogAnswer({});
    ModalHook::setSystemAnswer({});
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(record.lettersCodePage, c.kept);
    // The whole list is compared, so a second message would fail as surely as a missing one.
    EXPECT_EQ(said, c.said);
  }
}

TEST(PreferencesDialogTest, CheckNowAsksTheServerAndSaysWhatItFound) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  // The server runs on this machine, so a proxy set in the environment must not take the requests;
  // both spellings of the variable are set, as programs differ in which they read.
  xdg.environment().set("no_proxy", "127.0.0.1");
  xdg.environment().set("NO_PROXY", "127.0.0.1");
  // The first part of the path picks the answer: "/same/" gives 1.120, "/newer/" gives 1.121, and
  // "/gone" matches neither and gets the 404.
  HttpTestServer server([](const HttpTestServer::Request& request) -> std::optional<std::string> {
    if (request.target.starts_with("/same/")) return HttpTestServer::answer(200, "1.120");
    if (request.target.starts_with("/newer/")) return HttpTestServer::answer(200, "1.121");
    return HttpTestServer::answer(404, "");
  });
  const struct {
    std::string server;
    uint32_t message;
  } cases[] = {
      {server.base() + "/same", 61456},
      {server.base() + "/newer", 61455},
      {server.base() + "/gone", 61453},
  };
  for (const auto& c : cases) {
    // The address goes into the program's shared preferences(), not into the record that the
    // dialog edits. That object outlives the test, which is why the address is cleared at the end.
    preferences().updateServer = c.server;
    std::vector<std::string> messages;
    ModalHook::setSystemAnswer([&](wxDialog& box) {
      messages.push_back(fromWxString(dynamic_cast<wxMessageDialog&>(box).GetMessage()));
      return int{wxID_OK};
    });
    Preferences record;
    runDialog(record, [&](PreferencesDialog& dialog) {
      dialog.tabs().selectPage(1);
      test::pumpEvents();
      test::gtk::clickButton(dialog.updatesPage().checkNow().window());
      // The answer arrives through the event loop, so the dialog is kept open until a message has
      // come; only then is Cancel pressed.
      test::pumpUntil([&] { return !messages.empty(); });
      return PreferencesDialog::kCancelId;
    });
    ModalHook::setSystemAnswer({});
    ASSERT_EQ(messages.size(), 1u) << c.server;
    // The expected text comes from the string table by its id. An id without a text gives "?",
    // which fails the comparison instead of passing as an empty message.
    EXPECT_EQ(messages[0], std::string(findString(c.message).value_or("?"))) << c.server;
  }
  preferences().updateServer.clear();
}

}  // namespace
