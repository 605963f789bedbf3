#pragma once
#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// An action with one numeric argument: a one-byte value for StoreRegister (0x87), GetURL2
// (0x9A) and GotoFrame2 (0x9F), size 4; a 16-bit value for every other code (If, Jump,
// With, GotoFrame), size 5. Branch values are signed distances in bytes from the end of
// the action to its target. The Break and Continue placeholders are ArgActionItems too
// (size 5, value 0) until their loop patches code and value.
//
// A value that does not fit its field (a branch beyond -32768..32767, a With block or
// frame beyond 0..65535, a register or flag byte beyond 0..255) and a placeholder that
// reaches size() unpatched are CodeGenExceptions: the bytes would be wrong otherwise.
class ArgActionItem : public ActionItem {
 public:
  ArgActionItem(int32_t code, int32_t value);

  int32_t value() const { return value_; }
  void setValue(int32_t value) { value_ = value; }
  // Patching a placeholder into a Jump; the size (5) stays.
  void setCode(int32_t code) { code_ = code; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

  // The size that follows from the code.
  static int32_t sizeForCode(int32_t code);

 private:
  int32_t value_;
};

}  // namespace quillora
