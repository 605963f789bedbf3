#pragma once
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/PushButton.h"

namespace quillora {

class Preferences;

// The Updates page of the preferences (template 230): the automatic check at start-up,
// and a button that checks at once.
class UpdatesPreferencesPage : public Dialog {
 public:
  static constexpr int kTemplateId = 230;
  static constexpr int kAutomaticCheckId = 1075;
  static constexpr int kCheckNowId = 1076;

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

  void load(const Preferences& preferences);
  void save(Preferences& preferences) const;

  CheckBox& automaticCheck() { return automaticCheck_; }
  PushButton& checkNow() { return checkNow_; }

 private:
  CheckBox automaticCheck_;
  PushButton checkNow_;
};

}  // namespace quillora
