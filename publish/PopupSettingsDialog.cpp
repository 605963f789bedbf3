/*
 * Moves one action's pop-up window settings into a dialog's controls and back. The controls are
 * filled when the dialog opens, gathered into a separate copy on OK, and stored once the optional
 * check lets them through. Only a pointer to the caller's record is held, so the record must
 * outlive the dialog.
 */
#include "publish/PopupSettingsDialog.h"

#include <algorithm>

#include "publish/PopupSettings.h"

namespace quillora {

namespace {

// The record's numbers in the order of the edit ids 1194-1197.
int32_t PopupSettings::*const kNumberFields[] = {&PopupSettings::width, &PopupSettings::x,
                                                 &PopupSettings::height, &PopupSettings::y};
// The record's flags in the order of the check ids 1179-1185.
bool PopupSettings::*const kFlagFields[] = {
    &PopupSettings::resizable, &PopupSettings::scrollbar, &PopupSettings::toolbar, &PopupSettings::directory,
    &PopupSettings::status,    &PopupSettings::location,  &PopupSettings::menubar};

}  // namespace

PopupSettingsDialog::PopupSettingsDialog(PopupSettings& settings) : settings_(&settings) {}

PopupSettingsDialog::~PopupSettingsDialog() {
  for (EditField& f : numbers_) f.destroy();
  for (CheckBox& c : flags_) c.destroy();
}

// An id outside 1194-1197 gets the nearest field instead of an index past the array: 1200 gives 6,
// held at 3, the y field.
EditField& PopupSettingsDialog::field(int id) {
  return numbers_[static_cast<size_t>(std::clamp(id - kWidthId, 0, 3))];
}

CheckBox& PopupSettingsDialog::check(int id) {
  return flags_[static_cast<size_t>(std::clamp(id - kResizableId, 0, 6))];
}

bool PopupSettingsDialog::onInitDialog() {
  for (size_t i = 0; i < numbers_.size(); ++i) {
    // The index ties id, control and member together: 2 means id 1196, numbers_[2] and height, so
    // all three orders must change together.
    attachControl(kWidthId + static_cast<int>(i), numbers_[i]);
    numbers_[i].setInt(settings_->*kNumberFields[i], true);
  }
  for (size_t i = 0; i < flags_.size(); ++i) {
    attachControl(kResizableId + static_cast<int>(i), flags_[i]);
    flags_[i].setChecked(settings_->*kFlagFields[i], true);
  }
  return true;
}

PopupSettings PopupSettingsDialog::typed() const {
  PopupSettings result = *settings_;
  // getInt holds numbers beyond 32 bits at the limits instead of wrapping them.
  for (size_t i = 0; i < numbers_.size(); ++i) result.*kNumberFields[i] = numbers_[i].getInt();
  for (size_t i = 0; i < flags_.size(); ++i) result.*kFlagFields[i] = flags_[i].isChecked();
  return result;
}

bool PopupSettingsDialog::onCommand(int controlId, const WindowMessage& message) {
  if (hiWord(message.wParam) != BN_CLICKED) return false;
  switch (controlId) {
    case IDOK: {
      const PopupSettings settings = typed();
      // Returning before endDialog keeps the dialog open and the record untouched.
      if (accepts && !(settings == *settings_) && !accepts(settings)) return true;
      *settings_ = settings;
      endDialog(IDOK);
      return true;
    }
    case IDCANCEL:
      endDialog(IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace quillora
