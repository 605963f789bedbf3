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

 protected:
  std::unique_ptr<wxIcon> icon_;  // may be null
};

}  // namespace quillora
