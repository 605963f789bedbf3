#pragma once
#include <memory>

#include "foundation/ui/Control.h"

class wxRadioButton;

class wxIcon;

namespace quillora {

// A radio button. Built in code it belongs to no group: the owning dialog keeps its
// radio buttons exclusive.
class RadioButton : public Control {
 public:
  // Icons on radio buttons are this size.
  static constexpr int kIconSize = 16;

  RadioButton();
  ~RadioButton() override;

  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  bool destroy() override;

  // Always true.
  bool setChecked(bool checked, bool update);
  bool isChecked() const;
  // Shows the program's icon resource at 16 x 16 on the button; false (and no icon) when
  // the icon is missing.
  bool setIcon(int iconId);

 private:
  std::unique_ptr<wxIcon> icon_;  // may be null
  // The toolkit can't clear a radio button except by checking another of its group: a
  // button built in code gets a hidden partner for that.
  wxWeakRef<wxWindow> partner_;
};

}  // namespace quillora
