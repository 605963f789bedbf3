/*
 * Ties the page's two controls to their dialog ids, carries the automatic-check setting between
 * the preferences and the check box, and starts a check on a click.
 */
#include "app/UpdatesPreferencesPage.h"

#include <wx/toplevel.h>

#include "app/Preferences.h"
#include "app/UpdateCheck.h"

namespace quillora {

bool UpdatesPreferencesPage::onInitDialog() {
  attachControl(kAutomaticCheckId, automaticCheck_);
  attachControl(kCheckNowId, checkNow_);
  return true;
}

bool UpdatesPreferencesPage::onCommand(int controlId, const WindowMessage& message) {
  // The high word of wParam holds the notification code; any other notification, or another
  // control's command, returns false as not handled.
  if (controlId != kCheckNowId || hiWord(message.wParam) != BN_CLICKED) return false;
  // The check's messages belong to the preferences dialog, not to the page inside it.
  checkForUpdatesNow(window() ? wxGetTopLevelParent(window()) : nullptr);
  return true;
}

void UpdatesPreferencesPage::load(const Preferences& preferences) {
  automaticCheck_.setChecked(preferences.checkForUpdates, true);
}

void UpdatesPreferencesPage::save(Preferences& preferences) const {
  preferences.checkForUpdates = automaticCheck_.isChecked();
}

}  // namespace quillora
