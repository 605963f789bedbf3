#include "foundation/ui/ControlAnchorList.h"

#include "foundation/ui/Control.h"

namespace quillora {

bool ControlAnchorList::add(Control* control, bool moveWithX, bool moveWithY, bool growWithX,
                            bool growWithY) {
  if (!control) return true;
  Entry entry{control, 0, 0, 0, 0, moveWithX, moveWithY, growWithX, growWithY};
  control->getPosition(entry.x, entry.y);
  control->getSize(entry.width, entry.height);
  entries_.push_back(entry);
  return true;
}

void ControlAnchorList::moveBy(int dx, int dy) {
  for (const Entry& entry : entries_) {
    entry.control->setPosition(entry.x + (entry.moveWithX ? dx : 0), entry.y + (entry.moveWithY ? dy : 0));
    if (entry.growWithX || entry.growWithY)
      entry.control->setSize(entry.width + (entry.growWithX ? dx : 0),
                             entry.height + (entry.growWithY ? dy : 0));
    entry.control->update();
  }
}

}  // namespace quillora
