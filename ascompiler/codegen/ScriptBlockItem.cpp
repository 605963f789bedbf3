/*
 * Measures and writes the root of a compiled script, framing its items by the root's kind. size()
 * must come first with the writer's version: it sizes the items, which they may need for their own
 * writing, and keeps the sizes that become the button offsets.
 */
#include "ascompiler/codegen/ScriptBlockItem.h"

#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"
#include "ascompiler/codegen/EventHandlerItem.h"

namespace quillora {

ScriptBlockItem::ScriptBlockItem(int32_t kind, ItemList items) : ActionItem(kind), items_(std::move(items)) {}

int32_t ScriptBlockItem::size(int32_t version) {
  itemSizes_.clear();
  int64_t total = 0;
  for (const ActionItemPtr& item : items_) {
    const int32_t itemSize = item->size(version);
    itemSizes_.push_back(itemSize);
    total += itemSize;
  }
  if (code_ == SyntaxNodeKind::Button) {
    total += 2 * static_cast<int64_t>(items_.size());
    // The last record is left out because its offset is written as 0. Sizes 20 and 30 give the
    // offsets 22 and 0 and a total of 54.
    for (size_t i = 0; i + 1 < itemSizes_.size(); ++i) checkedU16(itemSizes_[i] + 2, "button record offset");
  } else if (code_ == SyntaxNodeKind::MovieClip) {
    // The reserved 16 bits, the event flags and the end flag: 2 + 2 + 2 bytes, or 2 + 4 + 4 when
    // the flags are wide.
    total += version < wideClipFlagsVersion ? 6 : 10;
  }
  if (total > INT32_MAX) throw CodeGenException("script too long");
  size_ = static_cast<int32_t>(total);
  return size_;
}

void ScriptBlockItem::write(ActionWriter& writer) {
  if (code_ == SyntaxNodeKind::MovieClip) {
    const bool wide = writer.version() >= wideClipFlagsVersion;
    uint32_t allEvents = 0;
    // The combined flags stand ahead of the records, so they are gathered in a pass of their own.
    for (const ActionItemPtr& item : items_) allEvents |= static_cast<uint32_t>(item->eventFlags());
    writer.putU16(0);
    if (wide) {
      writer.putU32(allEvents);
    } else {
      writer.putU16(allEvents);
    }
    for (const ActionItemPtr& item : items_) item->write(writer);
    if (wide) {
      writer.putU32(0);
    } else {
      writer.putU16(0);
    }
    return;
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (code_ == SyntaxNodeKind::Button) {
      const bool last = i + 1 == items_.size();
      writer.putU16(last ? 0u : static_cast<uint32_t>(itemSizes_[i] + 2));
    }
    items_[i]->write(writer);
  }
}

}  // namespace quillora
