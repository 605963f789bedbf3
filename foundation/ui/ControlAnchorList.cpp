/*
 * Places registered controls from the window's total growth. Each move starts from the place and
 * size read at the first moveBy, so repeated calls don't add up.
 */
#include "foundation/ui/ControlAnchorList.h"

#include "foundation/ui/Control.h"

namespace quillora {

bool ControlAnchorList::add(Control* control, bool moveWithX, bool moveWithY, bool growWithX,
                            bool growWithY) {
  if (!control) return true;
  entries_.push_back(Entry{control, 0, 0, 0, 0, moveWithX, moveWithY, growWithX, growWithY});
  return true;
}

void ControlAnchorList::moveBy(int dx, int dy) {
  for (Entry& entry : entries_) {
    if (!entry.taken) {
      entry.control->getPosition(entry.x, entry.y);
      entry.control->getSize(entry.width, entry.height);
      entry.taken = true;
    }
    // With a recorded x of 100, moveBy(20, 0) then moveBy(30, 0) gives 120, then 130 rather than
    // 150.
    entry.control->setPosition(entry.x + (entry.moveWithX ? dx : 0), entry.y + (entry.moveWithY ? dy : 0));
    if (entry.growWithX || entry.growWithY)
      entry.control->setSize(entry.width + (entry.growWithX ? dx : 0),
                             entry.height + (entry.growWithY ? dy : 0));
    entry.control->update();
  }
}

}  // namespace quillora
