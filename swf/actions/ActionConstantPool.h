#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// The strings that Push entries of type constant index refer to, by position.
class ActionConstantPool : public ActionRecord {
 public:
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::ConstantPool; }
  size_t size() const override;

  // Nothing when the text is already pooled; otherwise inserted before the position,
  // or appended when the position is negative or past the end.
  void addConstant(std::string_view text, int32_t position = -1);
  // First exact byte-for-byte match, -1 when absent.
  int32_t indexOf(std::string_view text) const;
  void clear() { constants.clear(); }

  std::vector<std::string> constants;
};

}  // namespace quillora
