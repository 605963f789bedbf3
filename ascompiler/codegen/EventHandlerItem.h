#pragma once
#include <cstdint>

#include "ascompiler/codegen/ActionItem.h"

namespace quillora {

// Clip action records carry 32-bit event flags from this version on.
constexpr int32_t wideClipFlagsVersion = 6;

// One event handler of a clip or button script, written as the event record the player
// reads; its code is the handler's node kind:
// - 12 (onClipEvent), a clip action record: the event flags (16 bits before SWF 6, 32 bits
//   from SWF 6), the 32-bit byte count of what follows, the actions, an End action.
// - 13 (on), a button condition record: the 16-bit condition word (key code in bits 9-15),
//   the actions, an End action. The offset to the next record that precedes it is the
//   script block's (ScriptBlockItem).
class EventHandlerItem : public ActionItem {
 public:
  EventHandlerItem(int32_t handlerKind, int32_t eventFlags, ItemList handlerItems);

  int32_t eventFlags() const override { return eventFlags_; }
  // Always 0: no clip event of this compiler sets the key-press flag that would need it.
  uint8_t keyCode() const { return keyCode_; }
  const ItemList& handlerItems() const { return handlerItems_; }

  int32_t size(int32_t version) override;
  void write(ActionWriter& writer) override;

 private:
  // Bytes of the actions of the last size(), End action excluded.
  int32_t actionsSize_ = 0;
  int32_t eventFlags_;
  uint8_t keyCode_ = 0;
  ItemList handlerItems_;
};

}  // namespace quillora
