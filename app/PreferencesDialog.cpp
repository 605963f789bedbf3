#include "app/PreferencesDialog.h"

#include <wx/bookctrl.h>

#include "app/Preferences.h"
#include "app/RecentProjectsMenu.h"
#include "engine/TextItem.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/AppModule.h"

namespace quillora {

namespace {

constexpr uint32_t kPreferencesCaption = 61782;
constexpr uint32_t kLettersNextStartText = 61781;

}  // namespace

PreferencesDialog::PreferencesDialog(Preferences& preferences) : preferences_(&preferences) {}

PreferencesDialog::~PreferencesDialog() {
  // The tab control still lists the pages' windows, which the pages destroy themselves
  // right after: take them out first, or the tab control would free them a second time.
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(tabs_.window())) {
    while (book->GetPageCount() > 0) book->RemovePage(0);
  }
}

int PreferencesDialog::run(const AppModule& module, wxWindow* owner) {
  return doModal(module, kTemplateId, owner, 0);
}

int PreferencesDialog::edit(const AppModule& module, wxWindow* owner, Preferences& preferences,
                            RecentProjectsMenu* recentMenu) {
  PreferencesDialog dialog(preferences);
  const int32_t lettersBefore = preferences.lettersCodePage;
  const int result = dialog.run(module, owner);
  if (result != IDOK) return result;
  apply(preferences, recentMenu);
  // The texts of the open project, the effects and the fonts are held in the code page
  // chosen at the start: a new one holds from the next.
  if (preferences.lettersCodePage != lettersBefore)
    messageBoxFromStrings(owner, MB_OK | MB_ICONINFORMATION, kPreferencesCaption, kLettersNextStartText);
  return result;
}

void PreferencesDialog::apply(const Preferences& preferences, RecentProjectsMenu* recentMenu) {
  if (recentMenu) recentMenu->setMaximum(preferences.recentProjects.maximum(), true);
  TextItem::setDefaultFont(preferences.defaultFont);
  setUseSystemFontChooser(preferences.useSystemFontChooser);
}

bool PreferencesDialog::onInitDialog() {
  attachControl(kTabsId, tabs_);
  const AppModule& module = AppModule::instance();
  general_.createModeless(module, GeneralPreferencesPage::kTemplateId, window(), 0);
  updates_.createModeless(module, UpdatesPreferencesPage::kTemplateId, window(), 0);
  tabs_.addPage(general_.window(), "General");
  tabs_.addPage(updates_.window(), "Updates");
  tabs_.selectPage(0);
  general_.load(*preferences_);
  updates_.load(*preferences_);
  return true;
}

bool PreferencesDialog::onCommand(int controlId, const WindowMessage& message) {
  if (hiWord(message.wParam) != BN_CLICKED) return false;
  switch (controlId) {
    case kOkId:
      general_.save(*preferences_);
      updates_.save(*preferences_);
      endDialog(IDOK);
      return true;
    case kCancelId:
    case IDCANCEL:  // the window's close box and Escape
      endDialog(IDCANCEL);
      return true;
    default:
      return false;
  }
}

bool PreferencesDialog::onNotify(uintptr_t controlId, NotifyHeader* header) {
  if (controlId != static_cast<uintptr_t>(kTabsId) || !header || header->code != TCN_SELCHANGE) return false;
  tabs_.selectPage(tabs_.getCurSel());
  return true;
}

}  // namespace quillora
