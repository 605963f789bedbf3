#pragma once
#include <cstdint>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

class PushItem;

// Small operations on item lists that the compile operations of every node kind share.

constexpr int32_t branchSize = 5;  // an If or Jump action: code, length 2, 16-bit offset

// Appends a SimpleActionItem (one-byte action, or Call 0x9E with its empty payload).
void appendAction(ItemList& items, int32_t code);
// Appends an ArgActionItem (If, Jump, With, StoreRegister, GotoFrame, GotoFrame2, GetURL2,
// or a Break/Continue placeholder) with its value.
void appendArgAction(ItemList& items, int32_t code, int32_t value);

// The code of the last item; -1 for an empty list.
int32_t lastCode(const ItemList& items);
// The last item when it is a Push action, else null.
PushItem* lastPush(ItemList& items);
// The code of the last item when it is a fetch that may be taken back to leave what names
// the storage on the stack: GetVariable, GetMember, GetProperty, or the DefineLocal of a
// declaration, and not the end of a measured branch (the last fetch of a ?:, && or ||,
// whose jumps would then land past the end). -1 otherwise.
int32_t lastFetch(const ItemList& items);
// Whether the last item ends a measured branch (markBranchTarget).
bool endsBranch(const ItemList& items);
// Takes the last item out of the list and destroys it; nothing on an empty list. Callers
// take back only a fetch that lastFetch names.
void removeLastItem(ItemList& items);

// Moves every item of `from`, in order, to the end of `to`. Pushes are not merged across
// the seam: the first item of `from` stays a Push action of its own.
void appendItems(ItemList& to, ItemList&& from);

// The end of the list has become the target of a branch whose distance was measured
// already (an If or Jump over a sub-list, a With block, a ?:, && or ||). A later push must
// then not grow the Push action that ends the list, nor may a later operation take that
// last item back, or the branch would land inside the code or past it: this marks the
// last item (endsBranch). Call it right after appending the last measured sub-list.
void markBranchTarget(ItemList& items);

// The distance a branch skips: the sum of size(0) over the items. Every item that can
// stand inside a statement body has a size independent of the version. A loop body may
// still hold break and continue placeholders (its own, or those of an enclosing loop);
// each counts as the 5-byte Jump it becomes. Sums beyond 2^24 are capped there: no 16-bit
// branch field takes them anyway, and the callers' offset arithmetic stays far from
// overflow.
int32_t sumItemSizes(const ItemList& items);

// Turns the break and continue placeholders among the items (not those of nested lists,
// which their own loops patched) into Jumps. Positions count bytes from the start of the
// loop's code; start is the position of the first item of `items`. Each placeholder
// jumps from its own end to breakTarget or continueTarget. Sizes are asked with the
// version, as the writer will see them.
void patchLoopPlaceholders(ItemList& items, int32_t start, int32_t breakTarget, int32_t continueTarget,
                           int32_t version);

}  // namespace quillora
