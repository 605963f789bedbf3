#pragma once
#include "foundation/ui/Control.h"

namespace quillora {

// A titled frame around other controls (which are its siblings, created after it).
class GroupBox : public Control {
 public:
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
};

}  // namespace quillora
