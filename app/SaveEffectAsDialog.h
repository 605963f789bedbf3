#pragma once
#include <string>

#include "foundation/ui/Dialog.h"
#include "foundation/ui/EditField.h"
#include "foundation/util/PathString.h"

namespace quillora {

class EffectsWindow;
class TextEffect;

// "Save Effect As..." (dialog 257): asks the name of a new effect derived from the one
// selected in the Effects window. Save needs an effect and a name that can stand in a
// file name; the name is kept and the dialog ends with OK.
class SaveEffectAsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = 257;
  static constexpr int kNameId = 1133;

  explicit SaveEffectAsDialog(TextEffect* effect) : effect_(effect) {}

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

  const std::string& name() const { return name_; }
  EditField& nameField() { return nameField_; }

 private:
  TextEffect* effect_ = nullptr;
  EditField nameField_;
  std::string name_;
};

// The file name of a saved effect: "my_" + name + ".fx", or with a number 0 to 999 before
// the extension.
inline constexpr size_t kSavedEffectNameExtra = 9;  // "my_", "999", ".fx"

// "Save As New Effect..." (command 32805): saves the Effects window's selected effect,
// with its panel's values, under a name the user gives, as a user-made variant. The file
// goes beside the effect's own file, or, when it cannot be written there, into the same
// folder under the user's effect folder. The new effect is registered and listed only once
// its file is written. False when nothing was saved (a message said why, or the user
// cancelled).
bool saveAsNewEffect(EffectsWindow& effects, wxWindow* owner);

}  // namespace quillora
