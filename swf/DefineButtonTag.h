#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/ButtonRecord.h"
#include "swf/DoActionTag.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

// DefineButton (code 7): a button's characters and the one action list it runs when
// clicked. Kept so that buttons read from movies can be renumbered and written back.
class DefineButtonTag : public SwfCharacterTag {
 public:
  DefineButtonTag() = default;
  DefineButtonTag(const DefineButtonTag&) = delete;
  DefineButtonTag& operator=(const DefineButtonTag&) = delete;

  uint16_t tagCode() const override { return TagCode::DefineButton; }
  uint32_t read(SwfReader& reader) override;
  // Every action list ends with its End byte, an empty one too, and a button without
  // any still ends its (empty) action list: the format always has it.
  uint32_t write(SwfOutputBuffer& buffer) override;
  // Id, characters and depths move; the action lists only when a frame offset is given.
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Deletes every record and every action list.
  virtual void clear();

  // A null record is ignored.
  void addButtonRecord(std::unique_ptr<ButtonRecord> record);
  // A null list is ignored.
  void addActions(std::unique_ptr<DoActionTag> actions);
  const std::vector<std::unique_ptr<ButtonRecord>>& records() const { return records_; }
  const std::vector<std::unique_ptr<DoActionTag>>& actionLists() const { return actionLists_; }

 protected:
  // The actions without a tag header and their End byte, also for an empty list.
  static void writeActionList(DoActionTag& actions, SwfOutputBuffer& buffer);
  // Reads button records up to the 0 states byte that ends them.
  void readRecords(SwfReader& reader, bool withColorTransform);

  std::vector<std::unique_ptr<ButtonRecord>> records_;
  std::vector<std::unique_ptr<DoActionTag>> actionLists_;
};

}  // namespace quillora
