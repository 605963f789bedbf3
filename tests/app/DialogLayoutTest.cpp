// Every window of the program as a person sees it under GTK: each dialog and page of the
// templates, the main window's pages, the tool windows with every effect's panel and the
// preferences. No label may be cut, no item may run out of its window, and GTK may not
// complain about a widget that got less room than it needs.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "PageTestSupport.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/PreferencesDialog.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/LayoutCheck.h"
#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/WindowStyles.h"
#include "publish/PublishSettingsDialog.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

// A screenshot of the window, named after what it shows.
void keepShot(wxWindow* window, const std::string& what) {
  std::string name = "layout";
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  test::keepScreenshot(window, name);
}

// Shows each page of the window's tab control in turn and checks the window with it.
void expectEveryPageWhole(wxWindow* window, wxWindow* tabs, const std::string& where) {
  auto* book = dynamic_cast<wxBookCtrlBase*>(tabs);
  ASSERT_NE(book, nullptr) << where;
  for (size_t i = 0; i < book->GetPageCount(); ++i) {
    book->ChangeSelection(i);
    test::settleInput();
    const std::string page = where + " / " + book->GetPageText(i).ToStdString();
    test::expectItemsWhole(window, page);
    keepShot(window, page);
  }
}

bool isPage(const DialogTemplate& row) {
  return (row.style & WS_CHILD) && !(row.style & WS_POPUP);
}

TEST(DialogLayoutTest, EveryTemplateShowsItsItemsWholeWithoutGtkComplaints) {
  QUILLORA_NEEDS_UI();
  test::GtkComplaints complaints;
  // Pages live in a window of their own, as a tab control would hold them.
  wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(900, 700));
  owner->Show();
  for (const DialogTemplate& row : dialogTemplateRows()) {
    if (row.id == 9003) continue;  // names a window class that does not exist, on purpose
    SCOPED_TRACE(row.id);
    Dialog dialog;
    ASSERT_TRUE(dialog.createModeless(AppModule::instance(), row.id, isPage(row) ? owner : nullptr, 0));
    dialog.show(true);
    wxWindow* shown = isPage(row) ? owner : dialog.window();
    ASSERT_TRUE(test::pumpUntil([shown] { return shown->IsShownOnScreen(); }));
    test::settleInput();
    test::expectItemsWhole(dialog.window(), "template " + std::to_string(row.id));
    keepShot(dialog.window(), "template " + std::to_string(row.id));
    dialog.destroyWindow();
    test::pumpEvents();
  }
  owner->Destroy();
  test::pumpEvents();
  EXPECT_TRUE(complaints.messages.empty()) << complaints.text();
}

TEST(DialogLayoutTest, TheProgramsWindowsAndEveryEffectPanelShowTheirItemsWhole) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  test::NoPlayer noPlayer;
  preferences().setDefaults();
  test::GtkComplaints complaints;
  {
    MainFrame frame;
    frame.setQuitHandler([] {});
    ASSERT_TRUE(frame.create(AppModule::instance()));
    ASSERT_TRUE(test::pumpUntil([&] { return frame.window()->IsShownOnScreen(); }));
    test::settleInput();
    expectEveryPageWhole(frame.window(), frame.tabs().window(), "main window");

    ModalHook::setDialogAnswer([&](Dialog& running) {
      test::settleInput();
      auto* tabs = dynamic_cast<PublishSettingsDialog*>(&running);
      if (tabs) expectEveryPageWhole(running.window(), tabs->tabs().window(), "Publish Settings");
      running.endDialog(IDCANCEL);
    });
    sendCommand(frame.window(), MainFrame::kPublishSettings, 0, nullptr);
    test::pumpEvents();
    ModalHook::setDialogAnswer({});

    EffectsWindow& effects = frame.effectsWindow();
    test::expectItemsWhole(effects.window(), "Effects");
    keepShot(effects.window(), "Effects");
    FxPropertiesWindow& properties = effects.fxProperties();
    EffectRegistry& registry = EffectRegistry::instance();
    int shots = 3;
    for (const EffectRegistry::EffectList* list : {&registry.entranceEffects(), &registry.exitEffects()}) {
      for (const auto& effect : *list) {
        properties.showEffect(effect.get());
        // The panel is laid out as it is made; GTK sizes its widgets when next drawn,
        // later on a busy machine.
        for (int i = 0; i < 3 * test::loadFactor(); ++i) {
          test::pumpEvents();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        test::expectItemsWhole(properties.window(), "FX Properties " + effect->name);
        if (shots-- > 0) keepShot(properties.window(), "FX Properties " + effect->name);
      }
    }
    properties.showEffect(nullptr);
    frame.destroyWindow();
    test::pumpEvents();
  }
  {
    // On a Central European desktop, whose entry of "Letters of:" is the longest.
    xdg.environment().set("LC_ALL", "pl_PL.UTF-8");
    Preferences record;
    PreferencesDialog dialog(record);
    ModalHook::setDialogAnswer([&](Dialog& running) {
      test::settleInput();
      expectEveryPageWhole(running.window(), dialog.tabs().window(), "Preferences");
      running.endDialog(IDCANCEL);
    });
    dialog.run(AppModule::instance(), nullptr);
    ModalHook::setDialogAnswer({});
  }
  preferences().setDefaults();
  EXPECT_TRUE(complaints.messages.empty()) << complaints.text();
}

}  // namespace
