/*
 * Wraps a handler's actions in the record that its kind calls for. size() measures the actions and
 * adds the fixed bytes around them; write() emits the same layout, so both must see the same
 * version.
 */
#include "ascompiler/codegen/EventHandlerItem.h"

#include "ascompiler/SyntaxNodeKind.h"
#include "ascompiler/codegen/ActionWriter.h"
#include "ascompiler/codegen/CodeGenException.h"

namespace quillora {

namespace {

// Asked by both size() and write(), so that the measured and the written flag width agree.
bool wideFlags(int32_t version) {
  return version >= wideClipFlagsVersion;
}

}  // namespace

EventHandlerItem::EventHandlerItem(int32_t handlerKind, int32_t eventFlags, ItemList handlerItems)
    : ActionItem(handlerKind), eventFlags_(eventFlags), handlerItems_(std::move(handlerItems)) {}

// With 10 bytes of actions, a clip record takes 17 bytes before SWF 6 and 19 from then on, and a
// button record takes 13.
int32_t EventHandlerItem::size(int32_t version) {
  int64_t actions = 0;
  for (const ActionItemPtr& item : handlerItems_) actions += item->size(version);
  // Clip record: flags, 32-bit record size, End. Button record: conditions, End.
  const int64_t frame = code_ == SyntaxNodeKind::OnClipEvent ? (wideFlags(version) ? 9 : 7) : 3;
  if (actions + frame > INT32_MAX) throw CodeGenException("event handler too long");
  actionsSize_ = static_cast<int32_t>(actions);
  size_ = static_cast<int32_t>(actions + frame);
  return size_;
}

void EventHandlerItem::write(ActionWriter& writer) {
  const auto flags = static_cast<uint32_t>(eventFlags_);
  if (code_ == SyntaxNodeKind::OnClipEvent) {
    if (wideFlags(writer.version())) {
      writer.putU32(flags);
    } else {
      writer.putU16(flags);
    }
    writer.putU32(static_cast<uint32_t>(actionsSize_) + 1);  // the actions and the End action
  } else {
    writer.putU16(flags);
  }
  for (const ActionItemPtr& item : handlerItems_) item->write(writer);
  // The End action is written even when the handler is empty; a clip record's byte count is then
  // 1.
  writer.putU8(0);
}

}  // namespace quillora
