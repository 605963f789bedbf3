#pragma once
#include <cstdint>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

class PushItem;

// Small operations on item lists that the compile operations of every node kind share.

// Appends a SimpleActionItem (one-byte action, or Call 0x9E with its empty payload).
void appendAction(ItemList& items, int32_t code);
// Appends an ArgActionItem (If, Jump, With, StoreRegister, GotoFrame, GotoFrame2, GetURL2,
// or a Break/Continue placeholder) with its value.
void appendArgAction(ItemList& items, int32_t code, int32_t value);

// The code of the last item; -1 for an empty list.
int32_t lastCode(const ItemList& items);
// The last item when it is a Push action, else null.
PushItem* lastPush(ItemList& items);
// Takes the last item out of the list and destroys it; nothing on an empty list.
void removeLastItem(ItemList& items);

// Moves every item of `from`, in order, to the end of `to`. Pushes are not merged across
// the seam: the first item of `from` stays a Push action of its own.
void appendItems(ItemList& to, ItemList&& from);

// The end of the list has become the target of a branch whose distance was measured
// already (an If or Jump over a sub-list, a With block, a ?:, && or ||). A later push must
// then not grow the Push action that ends the list, or the branch would land inside it:
// this closes that Push action to merging. Call it right after appending the last
// measured sub-list.
void markBranchTarget(ItemList& items);

// The sum of size(0) over the items: the distance a branch skips. Every item that can
// stand inside a statement body has a size independent of the version.
int32_t sumItemSizes(const ItemList& items);

// Turns the break and continue placeholders among the items (not those of nested lists,
// which their own loops patched) into Jumps. Positions count bytes from the start of the
// loop's code; start is the position of the first item of `items`. Each placeholder
// jumps from its own end to breakTarget or continueTarget. Sizes are asked with the
// version, as the writer will see them.
void patchLoopPlaceholders(ItemList& items, int32_t start, int32_t breakTarget, int32_t continueTarget,
                           int32_t version);

}  // namespace quillora
