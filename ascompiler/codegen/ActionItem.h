#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace quillora {

class ActionWriter;

// One piece of generated code. Compile operations append items to item lists while they
// walk the tree; generate measures every item (size) and only then writes them, into an
// array allocated once with the exact total. size() is always called before write(), in
// the same generate and with the same version; items whose size depends on their content
// compute it there and keep it for write().
//
// code() is the SWF action code, which compile operations use to recognise the last item
// of a list (a GetVariable to drop, a Push to merge into). Items that are not single
// actions keep a code of their own there: a ScriptBlockItem its root kind (1, 2, 3), an
// EventHandlerItem its node kind (12, 13), the loop placeholders 256 and 257.
class ActionItem {
 public:
  explicit ActionItem(int32_t code) : code_(code) {}
  virtual ~ActionItem() = default;
  ActionItem(const ActionItem&) = delete;
  ActionItem& operator=(const ActionItem&) = delete;

  int32_t code() const { return code_; }
  // Bytes the item writes for the SWF version. Throws CodeGenException when a field of the
  // item cannot hold its value.
  virtual int32_t size(int32_t version) = 0;
  virtual void write(ActionWriter& writer) = 0;

  // The event or condition bits of a handler record; 0 for everything else. The clip
  // script block ORs them into its all-events field.
  virtual int32_t eventFlags() const { return 0; }

  // Whether the item ends a sub-list that a branch has measured (markBranchTarget): the
  // branch lands right after it, so the item may neither grow nor be taken back.
  bool endsBranch() const { return endsBranch_; }
  void markEndsBranch() { endsBranch_ = true; }

 protected:
  int32_t code_;
  // What the last size() returned, for write().
  int32_t size_ = 0;

 private:
  bool endsBranch_ = false;
};

using ActionItemPtr = std::unique_ptr<ActionItem>;
// An ordered list of owned items; the last item is the one most recently appended.
using ItemList = std::vector<ActionItemPtr>;

}  // namespace quillora
