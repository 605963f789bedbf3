#pragma once
#include "foundation/ui/Control.h"

namespace quillora {

// A label.
class StaticText : public Control {
 public:
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;
  // With the string-table text (at most 255 characters) as caption; a missing string
  // gives an empty one.
  bool createFromStringId(Dialog* parent, int id, const Rect& rect, uint32_t stringId) override;
  int defaultHeight() const override { return 20; }
};

}  // namespace quillora
