/*
 * Binds one string to the text-record form of ActionStringRecord. Reading, writing and sizing all
 * pass the same label to the base helpers, which keeps the reported size tied to the text written.
 */
#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionStringRecord.h"

namespace quillora {

// Go to the frame carrying a label.
class ActionGoToLabel : public ActionStringRecord {
 public:
  uint32_t read(SwfReader& reader) override { return readText(reader, label); }
  uint32_t write(SwfOutputBuffer& buffer) override { return writeText(buffer, label); }
  uint8_t actionCode() const override { return ActionCode::GoToLabel; }
  size_t size() const override { return textRecordSize(label); }

  std::string label;
};

}  // namespace quillora
