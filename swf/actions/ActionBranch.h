#pragma once
#include "swf/actions/ActionRecord.h"

namespace quillora {

// The actions that move execution by a signed offset counted from the end of the record;
// a script being assembled or renumbered fixes their offsets through this type.
class ActionBranch : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  size_t size() const override { return 5; }

  // Kept whole while a script grows around the branch: a distance the 16-bit field cannot
  // hold is refused when the record is written.
  int32_t branchOffset = 0;
};

}  // namespace quillora
