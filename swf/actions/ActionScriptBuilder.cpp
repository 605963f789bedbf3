/*
 * Builds a frame script by appending action records to a DoActionTag it owns, and checks that
 * branches with fixed offsets land on their marks. Records go into the tag through append; branch
 * and mark also note the index the next record will take, so their place in the order of calls
 * decides what they refer to. branchMismatches turns these indexes into byte positions. It has to
 * run before take, which hands out the tag and clears the noted branches and marks.
 */
#include "swf/actions/ActionScriptBuilder.h"

#include <utility>

#include "swf/FontManager.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionGotoFrame.h"
#include "swf/actions/ActionGotoFrame2.h"
#include "swf/actions/ActionIf.h"
#include "swf/actions/ActionJump.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/ActionSetTarget.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

// "clip:dummyletter", or "dummyletter" for the clip itself.
std::string letterVariable(std::string_view clip, char separator) {
  std::string path(clip);
  if (!path.empty()) path += separator;
  return path + FontManager::kLetterVariable;
}

}  // namespace

ActionScriptBuilder::Value ActionScriptBuilder::str(std::string_view text) {
  Value v;
  v.type = ActionPush::String;
  v.text = text;
  return v;
}

ActionScriptBuilder::Value ActionScriptBuilder::flt(float value) {
  Value v;
  v.type = ActionPush::Float;
  // Widening to double loses nothing, so the cast back to float in push gives the same value.
  v.number = value;
  return v;
}

ActionScriptBuilder::Value ActionScriptBuilder::dbl(double value) {
  Value v;
  v.type = ActionPush::Double;
  v.number = value;
  return v;
}

ActionScriptBuilder::Value ActionScriptBuilder::num(int32_t value) {
  Value v;
  v.type = ActionPush::Integer;
  v.integer = value;
  return v;
}

ActionScriptBuilder::Value ActionScriptBuilder::pooled(uint8_t index) {
  Value v;
  v.type = ActionPush::Constant8;
  // Kept in the integer field; push narrows it back to the one byte it came from.
  v.integer = index;
  return v;
}

ActionScriptBuilder::ActionScriptBuilder() : tag_(std::make_unique<DoActionTag>()) {
  // The offsets handed to branch are final byte counts, so the tag must not track branches itself;
  // take repeats this for each new tag.
  tag_->setBranchTracking(false, false);
}

ActionScriptBuilder::~ActionScriptBuilder() = default;
ActionScriptBuilder::ActionScriptBuilder(ActionScriptBuilder&&) noexcept = default;
ActionScriptBuilder& ActionScriptBuilder::operator=(ActionScriptBuilder&&) noexcept = default;

ActionScriptBuilder& ActionScriptBuilder::pool(std::initializer_list<std::string_view> strings) {
  auto record = std::make_unique<ActionConstantPool>();
  for (std::string_view text : strings) record->addConstant(text);
  return append(std::move(record));
}

ActionScriptBuilder& ActionScriptBuilder::pool(const std::vector<std::string>& strings) {
  auto record = std::make_unique<ActionConstantPool>();
  for (const std::string& text : strings) record->addConstant(text);
  return append(std::move(record));
}

ActionScriptBuilder& ActionScriptBuilder::push(std::initializer_list<Value> values) {
  return push(std::vector<Value>(values));
}

// All values go into one record in list order, so the last one ends up on top of the stack. An
// empty list still appends a record.
ActionScriptBuilder& ActionScriptBuilder::push(const std::vector<Value>& values) {
  auto record = std::make_unique<ActionPush>();
  for (const Value& v : values) {
    switch (v.type) {
      case ActionPush::String:
        record->addString(v.text);
        break;
      case ActionPush::Float:
        record->addFloat(static_cast<float>(v.number));
        break;
      case ActionPush::Double:
        record->addDouble(v.number);
        break;
      case ActionPush::Integer:
        record->addInteger(v.integer);
        break;
      default:
        record->addConstant8(static_cast<uint8_t>(v.integer));
        break;
    }
  }
  return append(std::move(record));
}

ActionScriptBuilder& ActionScriptBuilder::append(std::unique_ptr<ActionRecord> action) {
  // A moved-from builder has no tag; the record is then dropped and the call chain goes on.
  if (tag_) tag_->addAction(std::move(action));
  return *this;
}

// The cast is unchecked, so record has to be an ActionBranch, as the If and Jump records of the
// two callers are.
ActionScriptBuilder& ActionScriptBuilder::branch(std::unique_ptr<ActionRecord> record, int16_t offset,
                                                 std::string_view target) {
  if (!tag_) return *this;
  static_cast<ActionBranch&>(*record).branchOffset = offset;
  // The size before append is the index this record is about to take, so it must be read first.
  if (!target.empty()) branches_.push_back({tag_->actions().size(), offset, std::string(target)});
  return append(std::move(record));
}

ActionScriptBuilder& ActionScriptBuilder::branchIf(int16_t offset, std::string_view target) {
  return branch(std::make_unique<ActionIf>(), offset, target);
}

ActionScriptBuilder& ActionScriptBuilder::jump(int16_t offset, std::string_view target) {
  return branch(std::make_unique<ActionJump>(), offset, target);
}

// A mark may be set before or after the branches that name it, since names are resolved only in
// branchMismatches.
ActionScriptBuilder& ActionScriptBuilder::mark(std::string_view target) {
  if (tag_) marks_.emplace_back(std::string(target), tag_->actions().size());
  return *this;
}

ActionScriptBuilder& ActionScriptBuilder::gotoFrame(uint16_t frame) {
  auto record = std::make_unique<ActionGotoFrame>();
  record->frame = frame;
  return append(std::move(record));
}

ActionScriptBuilder& ActionScriptBuilder::gotoFrame2(bool play) {
  return append(std::make_unique<ActionGotoFrame2>(play));
}

ActionScriptBuilder& ActionScriptBuilder::setTarget(std::string_view target) {
  return append(std::make_unique<ActionSetTarget>(std::string(target)));
}

ActionScriptBuilder& ActionScriptBuilder::textCopy(std::string_view to, std::string_view from) {
  // The name to set lies below the name to read: GetVariable replaces the top one with its value,
  // which leaves name and value in the order SetVariable needs.
  push({str(letterVariable(to, ':')), str(letterVariable(from, ':'))});
  add<ActionGetVariable>();
  return add<ActionSetVariable>();
}

std::string ActionScriptBuilder::textCopyLine(std::string_view to, std::string_view from) {
  return letterVariable(to, '.') + " = " + letterVariable(from, '.') + ";";
}

std::vector<std::string> ActionScriptBuilder::branchMismatches() const {
  std::vector<std::string> result;
  if (!tag_) return result;
  const auto& actions = tag_->actions();
  // Byte position of the start of every record, and of the script's end.
  std::vector<int64_t> starts(actions.size() + 1, 0);
  // Records of 5, 1 and 4 bytes give the starts 0, 5, 6 and 10; the last entry serves marks at the
  // script's end.
  for (size_t i = 0; i < actions.size(); ++i) starts[i + 1] = starts[i] + actions[i]->size();
  for (const Branch& b : branches_) {
    const std::pair<std::string, size_t>* found = nullptr;
    for (const auto& m : marks_) {
      // The search runs on after a hit, so of two marks with the same name the later one counts.
      if (m.first == b.target) found = &m;
    }
    if (found == nullptr) {
      result.push_back("branch at record " + std::to_string(b.record) + ": no mark \"" + b.target + "\"");
      continue;
    }
    // Counted from the end of the branch, hence record + 1. With the starts 0, 5, 6 and 10, a
    // branch at record 0 to a mark before record 2 skips 6 - 5 = 1 byte; a mark behind the branch
    // gives a negative count.
    const int64_t skipped = starts[found->second] - starts[b.record + 1];
    if (skipped != b.offset) {
      result.push_back("branch at record " + std::to_string(b.record) + " to \"" + b.target + "\": offset " +
                       std::to_string(b.offset) + ", bytes " + std::to_string(skipped));
    }
  }
  return result;
}

std::unique_ptr<DoActionTag> ActionScriptBuilder::take() {
  // The noted indexes belong to the outgoing tag, so they must not survive into the next script.
  branches_.clear();
  marks_.clear();
  auto result = std::move(tag_);
  tag_ = std::make_unique<DoActionTag>();
  tag_->setBranchTracking(false, false);
  return result;
}

}  // namespace quillora
