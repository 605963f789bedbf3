#pragma once
#include "swf/SoundStreamHeadTag.h"

namespace quillora {

// SoundStreamHead2 (code 45): the same record under its later code.
class SoundStreamHead2Tag : public SoundStreamHeadTag {
 public:
  uint16_t tagCode() const override { return TagCode::SoundStreamHead2; }
};

}  // namespace quillora
