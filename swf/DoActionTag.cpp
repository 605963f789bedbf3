#include "swf/DoActionTag.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfTextEncoding.h"
#include "swf/actions/ActionBranch.h"
#include "swf/actions/ActionFactory.h"

namespace quillora {
namespace {

int32_t* branchOffsetOf(ActionRecord* action) {
  auto* branch = dynamic_cast<ActionBranch*>(action);
  return branch ? &branch->branchOffset : nullptr;
}

// Strings of a Unicode movie are UTF-8 in the file, so an action can take more bytes there
// than the size() that branches are counted in while a script is built. A branch offset is
// kept in counted sizes and moved to the written bytes when the script is written, and
// back when one is read.

// Only scripts with branches need the written sizes.
bool hasBranches(const std::vector<std::unique_ptr<ActionRecord>>& actions) {
  return std::any_of(actions.begin(), actions.end(),
                     [](const auto& action) { return branchOffsetOf(action.get()); });
}

// Where each action starts, and where the last one ends: in counted sizes, or as the
// actions are written for the version.
std::vector<int64_t> countedStarts(const std::vector<std::unique_ptr<ActionRecord>>& actions) {
  std::vector<int64_t> starts(actions.size() + 1, 0);
  for (size_t i = 0; i < actions.size(); ++i) starts[i + 1] = starts[i] + actions[i]->size();
  return starts;
}

std::vector<int64_t> writtenStarts(const std::vector<std::unique_ptr<ActionRecord>>& actions,
                                   uint8_t version) {
  std::vector<int64_t> starts;
  starts.reserve(actions.size() + 1);
  SwfOutputBuffer scratch(version);
  for (const auto& action : actions) {
    starts.push_back(scratch.size());
    action->write(scratch);
  }
  starts.push_back(scratch.size());
  return starts;
}

// The branch offsets measured in `from` that aim at the start of an action (or the end),
// each with the offset to the same place in `to`; nothing when the two agree throughout.
// A target inside an action (only a hostile file has one) is left as it is.
// A distance beyond 32 bits is held at the end of that range: the branch field refuses it
// all the same.
std::vector<std::pair<int32_t*, int32_t>> movedBranches(
    const std::vector<std::unique_ptr<ActionRecord>>& actions, const std::vector<int64_t>& from,
    const std::vector<int64_t>& to) {
  std::vector<std::pair<int32_t*, int32_t>> moved;
  if (from == to) return moved;
  for (size_t i = 0; i < actions.size(); ++i) {
    int32_t* offset = branchOffsetOf(actions[i].get());
    if (!offset) continue;
    const int64_t target = from[i + 1] + *offset;
    const auto at = std::lower_bound(from.begin(), from.end(), target);
    if (at == from.end() || *at != target) continue;
    const int64_t distance = to[static_cast<size_t>(at - from.begin())] - to[i + 1];
    moved.emplace_back(offset, static_cast<int32_t>(std::clamp<int64_t>(distance, INT32_MIN, INT32_MAX)));
  }
  return moved;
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
  if (isUnicodeSwfVersion(reader.version()) && hasBranches(actions_)) {
    for (const auto& [offset, counted] :
         movedBranches(actions_, writtenStarts(actions_, reader.version()), countedStarts(actions_)))
      *offset = counted;
  }
  return static_cast<uint32_t>(reader.position() - start);
}

void DoActionTag::shiftIds(int32_t characterOffset, int32_t depthOffset, int32_t frameOffset) {
  for (auto& action : actions_) action->shiftIds(characterOffset, depthOffset, frameOffset);
}

size_t DoActionTag::addAction(std::unique_ptr<ActionRecord> action) {
  if (!action) return 0;
  const size_t size = action->size();
  if (!trackingOff_) {
    // Every open branch grows, not only the innermost: an outer If must skip the inner
    // branch's actions too. The distance is kept whole (held at the end of 32 bits), so
    // one too far for the record's field is refused when it is written, not wrapped.
    for (ActionRecord* branch : openBranches_) {
      int32_t* offset = branchOffsetOf(branch);
      *offset =
          static_cast<int32_t>(std::min<int64_t>(int64_t{*offset} + static_cast<int64_t>(size), INT32_MAX));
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
  // The offsets of the written bytes go in for the write only: the script keeps its
  // counted ones.
  std::vector<std::pair<int32_t*, int32_t>> moved;
  if (isUnicodeSwfVersion(buffer.version()) && hasBranches(actions_))
    moved = movedBranches(actions_, countedStarts(actions_), writtenStarts(actions_, buffer.version()));
  for (auto& [offset, written] : moved) std::swap(*offset, written);
  SwfOutputBuffer scratch(buffer.version());
  for (auto& action : actions_) action->write(scratch);
  for (auto& [offset, counted] : moved) std::swap(*offset, counted);
  const uint32_t before = buffer.size();
  // Always the long form, so the header is six bytes whatever the script's length.
  if (withHeader && !noHeader_) writeTagHeader(buffer, scratch.size() + 1, true);
  buffer.append(scratch);
  buffer.writeU8(0);
  return buffer.size() - before;
}

}  // namespace quillora
