#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/DefineButtonTag.h"

namespace quillora {

// DefineButton2 (code 34): records with colour transforms and one action list per
// condition word (the mouse transitions that run it). The movie's mouse actions are one
// such button covering the stage.
class DefineButton2Tag : public DefineButtonTag {
 public:
  // Condition words the program's own button uses.
  static constexpr uint16_t idleToOverUp = 0x0001;      // roll over
  static constexpr uint16_t overUpToIdle = 0x0002;      // roll out
  static constexpr uint16_t overUpToOverDown = 0x0004;  // press
  static constexpr uint16_t overDownToOverUp = 0x0008;  // release

  DefineButton2Tag() = default;

  uint16_t tagCode() const override { return TagCode::DefineButton2; }
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  // Deletes the records, the condition actions and their words; not a menu button.
  void clear() override;

  // Takes the action list, run on the transitions the condition word names.
  bool addCondAction(uint16_t condition, std::unique_ptr<DoActionTag> actions);

  // One per action list, in the same order.
  const std::vector<uint16_t>& conditions() const { return conditions_; }
  // 1 when the button tracks as a menu item, 0 for a push button.
  uint8_t trackAsMenu = 0;

 private:
  std::vector<uint16_t> conditions_;
};

}  // namespace quillora
