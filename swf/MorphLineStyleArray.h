/*
 * Fixes the generic style array to morph line styles with its flag on, and takes ownership of
 * styles appended singly.
 */
#pragma once
#include <memory>

#include "swf/MorphLineStyle.h"
#include "swf/StyleArray.h"

namespace quillora {

class MorphLineStyleArray : public StyleArray<MorphLineStyle> {
 public:
  MorphLineStyleArray() : StyleArray<MorphLineStyle>(true) {}

  // A null style is ignored.
  void addLineStyle(std::unique_ptr<MorphLineStyle> style) {
    if (style) styles.push_back(std::move(style));
  }
};

}  // namespace quillora
