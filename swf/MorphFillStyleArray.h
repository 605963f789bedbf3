#pragma once
#include <memory>

#include "swf/MorphFillStyle.h"
#include "swf/StyleArray.h"

namespace quillora {

class MorphFillStyleArray : public StyleArray<MorphFillStyle> {
 public:
  MorphFillStyleArray() : StyleArray<MorphFillStyle>(true) {}

  // A null style is ignored.
  void addFillStyle(std::unique_ptr<MorphFillStyle> style) {
    if (style) styles.push_back(std::move(style));
  }
  // Renumbers the bitmaps of bitmap fills, except noBitmap.
  void shiftBitmapIds(int32_t characterOffset) {
    for (auto& style : styles) style->shiftBitmapId(characterOffset);
  }
};

}  // namespace quillora
