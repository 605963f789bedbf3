#pragma once
#include <cstdint>
#include <memory>

#include "swf/DoActionTag.h"

namespace quillora {

// One clip event handler of a PlaceObject2: the events it answers and its actions.
class ClipActionRecord {
 public:
  // The key-press event; only such a handler carries a key code.
  static constexpr uint32_t keyPressEvent = 0x20000;

  explicit ClipActionRecord(uint32_t eventFlags = 0);

  DoActionTag* actions() const { return actions_.get(); }
  void setActions(std::unique_ptr<DoActionTag> actions) { actions_ = std::move(actions); }

  // Event flags in the file's bit order read as a little-endian number (1 = load,
  // 2 = enterFrame, ...).
  uint32_t eventFlags = 0;
  // The handler size read from a file; writing computes its own.
  uint32_t actionSize = 0;
  uint8_t keyCode = 0;

 private:
  std::unique_ptr<DoActionTag> actions_;
};

}  // namespace quillora
