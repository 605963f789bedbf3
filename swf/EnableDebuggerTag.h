#pragma once
#include <cstdint>

#include "swf/DebuggerPasswordTag.h"
#include "swf/TagCode.h"

namespace quillora {

// Allows a debugger to attach.
class EnableDebuggerTag : public DebuggerPasswordTag {
 public:
  EnableDebuggerTag() : DebuggerPasswordTag(false) {}
  uint16_t tagCode() const override { return TagCode::EnableDebugger; }
};

}  // namespace quillora
