#pragma once
#include <memory>

#include "swf/LineStyle.h"
#include "swf/StyleArray.h"

namespace quillora {

class LineStyleArray : public StyleArray<LineStyle> {
 public:
  using StyleArray<LineStyle>::StyleArray;

  // A null style is ignored.
  void addLineStyle(std::unique_ptr<LineStyle> style) {
    if (style) styles.push_back(std::move(style));
  }
};

}  // namespace quillora
