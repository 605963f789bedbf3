#pragma once
#include "swf/DefineShapeTag.h"

namespace quillora {

// DefineShape2 (code 22): as DefineShape, with style counts beyond 255.
class DefineShape2Tag : public DefineShapeTag {
 public:
  uint16_t tagCode() const override { return TagCode::DefineShape2; }
};

}  // namespace quillora
