#pragma once
#include <cstddef>
#include <vector>

namespace quillora {

class Control;

// Controls that follow a window's resizing: each keeps its place and size from when it
// was added, and moves or grows by the window's growth.
class ControlAnchorList {
 public:
  // Adds the control; its position and client size are taken when the list first moves,
  // so that they are the places the dialog layer fitted the items to (DialogFit.h),
  // which may come after the window's code added its anchors. True.
  bool add(Control* control, bool moveWithX, bool moveWithY, bool growWithX, bool growWithY);
  // dx, dy: the window's growth since the entries were recorded (so calls with growing
  // deltas are right; the recorded values never change). Every entry in insertion order
  // moves (along the axes it moves with), is resized when it grows, and is repainted.
  void moveBy(int dx, int dy);
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Control* control;
    int x, y, width, height;
    bool moveWithX, moveWithY, growWithX, growWithY;
    bool taken = false;  // position and size read
  };
  std::vector<Entry> entries_;
};

}  // namespace quillora
