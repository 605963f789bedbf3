#pragma once
#include "foundation/ui/Control.h"

namespace quillora {

// An editable combo box: the user may pick a row or type a value that is not in the
// list. The operations also serve pick-only lists (DropDownList windows). A combo box
// keeps the system's closed height; the height it is given is the room of its open list.
class ComboBox : public Control {
 public:
  bool create(Dialog* parent, int id, const Rect& rect, const char* caption) override;

  // Removes all rows (and an editable box's text). True.
  bool resetContent();
  int getCount() const;
  // Selects the row; -1 or an index beyond the rows clears the selection. True.
  bool setCurSel(int index);
  // The selected row or -1.
  int getCurSel() const;
  // The height of the box with its open list, at the current width. True.
  bool setDropHeight(int height);
  // That height: what the window covers when its list is open.
  int droppedHeight() const;
};

}  // namespace quillora
