#include "foundation/ui/WindowFrame.h"

#include "foundation/ui/GtkSupport.h"

namespace quillora {

bool WindowFrame::rectOnScreen(const wxWindow* topLevel, wxRect& frame) {
  wxRect inside;
  if (!frameRectOnScreen(topLevel, frame, &inside)) return false;
  const int left = inside.x - frame.x, top = inside.y - frame.y;
  const int right = frame.GetRight() - inside.GetRight(), bottom = frame.GetBottom() - inside.GetBottom();
  // A frame that does not hold the window's inside is one the window manager is still
  // making: a window shown again is put into a new frame at the screen's corner, which is
  // moved and sized to fit it only after. Its place is not the window's.
  if (left < 0 || top < 0 || right < 0 || bottom < 0) return false;
  if (left == 0 && top == 0 && right == 0 && bottom == 0) {
    // Without borders: not framed yet, or not by any window manager.
    frame = wxRect(inside.x - left_, inside.y - top_, inside.width + left_ + right_,
                   inside.height + top_ + bottom_);
    return true;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  return true;
}

}  // namespace quillora
