#pragma once
#include <cstdint>

#include "swf/DebuggerPasswordTag.h"
#include "swf/TagCode.h"

namespace quillora {

// The later form of EnableDebugger: a reserved word before the password.
class EnableDebugger2Tag : public DebuggerPasswordTag {
 public:
  EnableDebugger2Tag() : DebuggerPasswordTag(true) {}
  uint16_t tagCode() const override { return TagCode::EnableDebugger2; }

  uint16_t reserved() const { return reserved_; }
  void setReserved(uint16_t reserved) { reserved_ = reserved; }
};

}  // namespace quillora
