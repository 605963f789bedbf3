#pragma once
#include <string>

#include "swf/actions/ActionCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// Directs the following actions at the named clip; an empty name returns to the movie.
class ActionSetTarget : public ActionRecord {
 public:
  ActionSetTarget() = default;
  explicit ActionSetTarget(std::string targetName) : targetName(std::move(targetName)) {}

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;
  uint8_t actionCode() const override { return ActionCode::SetTarget; }
  uint16_t size() const override { return static_cast<uint16_t>(targetName.size() + 4); }

  std::string targetName;
};

}  // namespace quillora
