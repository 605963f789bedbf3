#pragma once
#include "app/GeneralPreferencesPage.h"
#include "app/UpdatesPreferencesPage.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/TabControl.h"

class wxWindow;

namespace quillora {

class AppModule;
class Preferences;
class RecentProjectsMenu;

// The "Quillora Preferences" dialog (template 227): the General and Updates pages in a
// tab control. OK writes both pages into the preferences record; Cancel changes nothing.
class PreferencesDialog : public Dialog {
 public:
  static constexpr int kTemplateId = 227;
  static constexpr int kTabsId = 1070;
  static constexpr int kOkId = 1071;
  static constexpr int kCancelId = 1072;

  explicit PreferencesDialog(Preferences& preferences);
  ~PreferencesDialog() override;

  // Runs the dialog modally over the owner; IDOK when the record was written.
  int run(const AppModule& module, wxWindow* owner);

  // Runs the dialog and, on OK, puts the changed values to work: the recent-projects
  // menu takes the new size and is rebuilt, new text items take the default font, and
  // font choosers the chooser mode. The dialog's result.
  static int edit(const AppModule& module, wxWindow* owner, Preferences& preferences,
                  RecentProjectsMenu* recentMenu);
  static void apply(const Preferences& preferences, RecentProjectsMenu* recentMenu);

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;

  GeneralPreferencesPage& generalPage() { return general_; }
  UpdatesPreferencesPage& updatesPage() { return updates_; }
  TabControl& tabs() { return tabs_; }

 private:
  GeneralPreferencesPage general_;
  UpdatesPreferencesPage updates_;
  Preferences* preferences_;
  TabControl tabs_;
};

}  // namespace quillora
