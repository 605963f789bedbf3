#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// A sprite's initialisation script. The movie model only reads and rewrites it, so its
// actions are kept as read, without branch tracking.
class DoInitActionTag : public SwfTag {
 public:
  DoInitActionTag() = default;

  uint16_t tagCode() const override { return TagCode::DoInitAction; }
  uint32_t read(SwfReader& reader) override;
  // Writes even without actions: the sprite id alone is still a valid tag.
  uint32_t write(SwfOutputBuffer& buffer) override;
  void shiftIds(int32_t characterOffset, int32_t, int32_t) override {
    spriteId_ = static_cast<uint16_t>(spriteId_ + characterOffset);
  }

  uint16_t spriteId() const { return spriteId_; }
  void setSpriteId(uint16_t id) { spriteId_ = id; }
  void addAction(std::unique_ptr<ActionRecord> action) { actions_.push_back(std::move(action)); }
  const std::vector<std::unique_ptr<ActionRecord>>& actions() const { return actions_; }

 private:
  uint16_t spriteId_ = 0;
  std::vector<std::unique_ptr<ActionRecord>> actions_;
};

}  // namespace quillora
