#pragma once
#include <memory>

#include "foundation/ui/Control.h"

class wxIcon;

namespace quillora {

// A push button; its click reaches the dialog as a BN_CLICKED command.
class PushButton : public Control {
 public:
  PushButton();
  ~PushButton() override;

  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  int defaultHeight() const override { return 23; }
  // Shows the program's icon resource at 16 x 16 on the button; false (and no icon) when
  // the icon is missing.
  bool setIcon(int iconId);

 protected:
  std::unique_ptr<wxIcon> icon_;  // may be null
};

}  // namespace quillora
