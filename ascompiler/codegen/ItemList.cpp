/*
 * Builds and edits flat lists of compiled actions: items are appended at the tail, the tail is
 * queried to see whether it can be merged or taken back, and whole lists are measured so that jump
 * distances can be filled in. A list owns its items, so the raw pointer from lastPush is good only
 * until that item is removed.
 */
#include "ascompiler/codegen/ItemList.h"

#include <iterator>

#include "ascompiler/codegen/ActionOp.h"
#include "ascompiler/codegen/ArgActionItem.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/PushItem.h"
#include "ascompiler/codegen/SimpleActionItem.h"

namespace quillora {

void appendAction(ItemList& items, int32_t code) {
  items.push_back(std::make_unique<SimpleActionItem>(code));
}

void appendArgAction(ItemList& items, int32_t code, int32_t value) {
  items.push_back(std::make_unique<ArgActionItem>(code, value));
}

int32_t lastCode(const ItemList& items) {
  return items.empty() ? -1 : items.back()->code();
}

// Looks at the code and type of the tail but not at endsBranch, so a caller that means to grow the
// Push has to ask that separately.
PushItem* lastPush(ItemList& items) {
  if (items.empty() || items.back()->code() != ActionOp::Push) return nullptr;
  return dynamic_cast<PushItem*>(items.back().get());
}

bool endsBranch(const ItemList& items) {
  return !items.empty() && items.back()->endsBranch();
}

int32_t lastFetch(const ItemList& items) {
  if (endsBranch(items)) return -1;
  const int32_t code = lastCode(items);
  switch (code) {
    case ActionOp::GetVariable:
    case ActionOp::GetMember:
    case ActionOp::GetProperty:
    case ActionOp::DefineLocal:
      return code;
    default:
      return -1;
  }
}

void removeLastItem(ItemList& items) {
  if (!items.empty()) items.pop_back();
}

void appendItems(ItemList& to, ItemList&& from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  // The moved-from list still holds null pointers, so they are dropped before anyone walks it.
  from.clear();
}

void markBranchTarget(ItemList& items) {
  if (!items.empty()) items.back()->markEndsBranch();
}

int32_t sumItemSizes(const ItemList& items) {
  constexpr int64_t cap = int64_t{1} << 24;
  int64_t total = 0;
  for (const ActionItemPtr& item : items) {
    const int32_t code = item->code();
    // Asking a placeholder its size would refuse it as a stray.
    total += code == ActionOp::Break || code == ActionOp::Continue
                 ? ArgActionItem::sizeForCode(ActionOp::Jump)
                 : item->size(0);
    // Stopping here also keeps the result within int32_t, however long the list is.
    if (total >= cap) return static_cast<int32_t>(cap);
  }
  return static_cast<int32_t>(total);
}

// Walks the items with a running byte position. With start 10, a one-byte action and then a Break,
// the position after the Jump is 16, so a breakTarget of 40 gives the distance 24.
void patchLoopPlaceholders(ItemList& items, int32_t start, int32_t breakTarget, int32_t continueTarget,
                           int32_t version) {
  int64_t position = start;
  for (const ActionItemPtr& item : items) {
    const int32_t code = item->code();
    if (code == ActionOp::Break || code == ActionOp::Continue) {
      // A placeholder's size is 5 whatever it becomes; asking it would refuse it unpatched.
      position += ArgActionItem::sizeForCode(ActionOp::Jump);
      auto* jump = static_cast<ArgActionItem*>(item.get());
      const int64_t target = code == ActionOp::Break ? breakTarget : continueTarget;
      jump->setCode(ActionOp::Jump);
      // Checked while still 64 bits wide, before the cast below could cut it.
      checkedOffset(target - position, "branch offset");
      jump->setValue(static_cast<int32_t>(target - position));
    } else {
      position += item->size(version);
    }
  }
}

}  // namespace quillora
