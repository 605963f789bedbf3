#pragma once
#include "swf/DefineTextTag.h"

namespace quillora {

// DefineText2 (code 33): DefineText with RGBA colours.
class DefineText2Tag : public DefineTextTag {
 public:
  uint16_t tagCode() const override { return TagCode::DefineText2; }
};

}  // namespace quillora
