#pragma once
#include "foundation/ui/Control.h"

namespace quillora {

// A check box that toggles itself when clicked and tells its dialog (BN_CLICKED).
class CheckBox : public Control {
 public:
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;

  // Checks or clears this box; with the flag, repaints.
  void setChecked(bool checked, bool update);
  // Only the checked state counts; the indeterminate one of a three-state box does not.
  bool isChecked() const;
};

}  // namespace quillora
