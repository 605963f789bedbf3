#pragma once
#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// An action without payload: one byte. Call (0x9E) is the one code from 0x80 on that the
// generator writes without payload; it still carries its 16-bit length 0.
class SimpleActionItem : public ActionItem {
 public:
  explicit SimpleActionItem(int32_t code) : ActionItem(code) {}

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;
};

}  // namespace quillora
