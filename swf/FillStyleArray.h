#pragma once
#include <memory>

#include "swf/FillStyle.h"
#include "swf/StyleArray.h"

namespace quillora {

class FillStyleArray : public StyleArray<FillStyle> {
 public:
  using StyleArray<FillStyle>::StyleArray;

  // A null style is ignored.
  void addFillStyle(std::unique_ptr<FillStyle> style) {
    if (style) styles.push_back(std::move(style));
  }
  // Renumbers the bitmaps of bitmap fills, except noBitmap.
  void shiftBitmapIds(int32_t characterOffset) {
    for (auto& style : styles) style->shiftBitmapId(characterOffset);
  }
};

}  // namespace quillora
