#pragma once
#include "swf/DefineShapeTag.h"

namespace quillora {

// DefineShape3 (code 32): as DefineShape2, with RGBA colours.
class DefineShape3Tag : public DefineShapeTag {
 public:
  uint16_t tagCode() const override { return TagCode::DefineShape3; }
};

}  // namespace quillora
