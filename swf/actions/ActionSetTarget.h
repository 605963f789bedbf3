#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionStringRecord.h"

namespace quillora {

// Directs the following actions at the named clip; an empty name returns to the movie.
class ActionSetTarget : public ActionStringRecord {
 public:
  ActionSetTarget() = default;
  explicit ActionSetTarget(std::string targetName) : targetName(std::move(targetName)) {}

  uint32_t read(SwfReader& reader) override { return readText(reader, targetName); }
  uint32_t write(SwfOutputBuffer& buffer) override { return writeText(buffer, targetName); }
  uint8_t actionCode() const override { return ActionCode::SetTarget; }
  size_t size() const override { return textRecordSize(targetName); }

  std::string targetName;
};

}  // namespace quillora
