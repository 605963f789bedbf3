#include "swf/DoActionTag.h"

#include <algorithm>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/actions/ActionFactory.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"

namespace quillora {
namespace {

int16_t* branchOffsetOf(ActionRecord* action) {
  if (auto* jump = dynamic_cast<ActionJump*>(action)) return &jump->branchOffset;
  if (auto* condition = dynamic_cast<ActionIf*>(action)) return &condition->branchOffset;
  return nullptr;
}

}  // namespace

uint32_t DoActionTag::read(SwfReader& reader) {
  setBranchTracking(false, false);
  const int64_t start = reader.position();
  const int64_t bodyEnd = start + reader.tagLength();
  const uint32_t endOfTag = passBodyEnd_ ? static_cast<uint32_t>(std::min<int64_t>(bodyEnd, UINT32_MAX)) : 0;
  for (auto& action : readActionRecords(reader, ActionTable::DoAction, endOfTag))
    addAction(std::move(action));
  setBranchTracking(true, true);
  return static_cast<uint32_t>(reader.position() - start);
}

void DoActionTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  for (auto& action : actions_) action->shiftIds(characterOffset, depthOffset, frameOffset);
}

uint16_t DoActionTag::addAction(std::unique_ptr<ActionRecord> action) {
  if (!action) return 0;
  const uint16_t size = action->size();
  if (!trackingOff_) {
    // Every open branch grows, not only the innermost: an outer If must skip the inner
    // branch's actions too.
    for (ActionRecord* branch : openBranches_) {
      int16_t* offset = branchOffsetOf(branch);
      *offset = static_cast<int16_t>(static_cast<uint16_t>(*offset) + size);
    }
    if (branchOffsetOf(action.get())) openBranches_.push_back(action.get());
  }
  actions_.push_back(std::move(action));
  return size;
}

void DoActionTag::endBranch() {
  if (!openBranches_.empty()) openBranches_.pop_back();
}

void DoActionTag::endBranch(const ActionRecord* branch) {
  std::erase(openBranches_, branch);
}

void DoActionTag::setBranchTracking(bool on, bool emptyOpenBranches) {
  trackingOff_ = !on;
  if (emptyOpenBranches) openBranches_.clear();
}

void DoActionTag::clear() {
  openBranches_.clear();
  actions_.clear();
}

uint32_t DoActionTag::writeActions(SwfOutputBuffer& buffer, bool withHeader) {
  if (actions_.empty()) return 0;
  SwfOutputBuffer scratch(buffer.version());
  for (auto& action : actions_) action->write(scratch);
  const uint32_t before = buffer.size();
  // Always the long form, so the header is six bytes whatever the script's length.
  if (withHeader && !noHeader_) writeTagHeader(buffer, scratch.size() + 1, true);
  buffer.append(scratch);
  buffer.writeU8(0);
  return buffer.size() - before;
}

}  // namespace quillora
