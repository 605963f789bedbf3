#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/SwfRecord.h"
#include "swf/TagCode.h"
#include "swf/actions/ActionRecord.h"

namespace quillora {

// A frame script: action records ended by the End action. While actions are appended,
// every open Jump or If grows by the size of each new action, so a caller opens a
// branch, appends what it skips and calls endBranch() without counting bytes.
class DoActionTag : public SwfTag {
 public:
  DoActionTag() = default;

  uint16_t tagCode() const override { return TagCode::DoAction; }
  // Reads actions up to the End action or the end of the readable region and appends
  // them without branch tracking.
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override { return writeActions(buffer, true); }
  void shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) override;

  // Takes the record and returns its size. A Jump or If becomes the innermost open branch.
  size_t addAction(std::unique_ptr<ActionRecord> action);
  // Closes the innermost open branch: its offset stops growing.
  void endBranch();
  // Closes one given branch wherever it stands, for an if/else: the If must stop growing
  // right after the Jump over the else part is appended, while that Jump stays open.
  void endBranch(const ActionRecord* branch);
  void setBranchTracking(bool on, bool emptyOpenBranches);
  // Set when the action list is embedded in another record (clip actions).
  void setNoHeader(bool on) { noHeader_ = on; }
  // Button condition lists switch it off: their end is not the tag body's end.
  void setPassBodyEnd(bool on) { passBodyEnd_ = on; }
  void clear();

  // Nothing at all when there are no actions; otherwise the actions and the End action,
  // after a long-form header when one is wanted and no-header is off.
  uint32_t writeActions(SwfOutputBuffer& buffer, bool withHeader);

  const std::vector<std::unique_ptr<ActionRecord>>& actions() const { return actions_; }
  // Innermost last; each points into actions().
  const std::vector<ActionRecord*>& openBranches() const { return openBranches_; }
  bool noHeader() const { return noHeader_; }
  bool branchTracking() const { return !trackingOff_; }
  bool passBodyEnd() const { return passBodyEnd_; }

 private:
  std::vector<ActionRecord*> openBranches_;
  std::vector<std::unique_ptr<ActionRecord>> actions_;
  bool noHeader_ = false;
  bool trackingOff_ = false;
  bool passBodyEnd_ = true;
};

}  // namespace quillora
