#pragma once
#include "swf/actions/ActionRecord.h"

namespace quillora {

// The actions that move execution by a signed offset counted from the end of the record;
// a script being assembled or renumbered fixes their offsets through this type.
class ActionBranch : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint16_t size() const override { return 5; }

  int16_t branchOffset = 0;
};

}  // namespace quillora
