#pragma once
#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// The compiled script root; its code is the root's kind:
// - 1, frame actions: the items in order.
// - 2, button condition records: before each item (an On handler's record) a 16-bit offset
//   to the next record, the item's size + 2, or 0 before the last.
// - 3, clip action records: a reserved 16-bit 0, the OR of the items' event flags (16 bits
//   before SWF 6, 32 bits from SWF 6), the records, an end flag 0 of the same width.
class ScriptBlockItem : public ActionItem {
 public:
  ScriptBlockItem(int32_t kind, ItemList items);

  const ItemList& items() const { return items_; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  ItemList items_;
  // Item sizes of the last size(), for the button offsets.
  std::vector<int32_t> itemSizes_;
};

}  // namespace quillora
