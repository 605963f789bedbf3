#include "foundation/ui/WindowFrame.h"

#include <wx/display.h>

#include "foundation/ui/GtkSupport.h"

namespace quillora {

namespace {

bool onAnyDisplay(const wxRect& frame) {
  for (unsigned index = 0; index < wxDisplay::GetCount(); ++index) {
    if (wxDisplay(index).GetGeometry().Intersects(frame)) return true;
  }
  return false;
}

}  // namespace

bool WindowFrame::rectOnScreen(const wxWindow* topLevel, wxRect& frame) {
  wxRect inside;
  if (!frameRectOnScreen(topLevel, frame, &inside)) return false;
  // A window coming back from being minimised stands beyond the screen's edge for a moment
  // (openbox), where no person could have put it.
  if (!onAnyDisplay(frame)) return false;
  // Outside a frame the window stands at the place it asked for, which is its frame's.
  if (!inWindowManagersFrame(topLevel)) frame = inside;
  const int left = inside.x - frame.x, top = inside.y - frame.y;
  const int right = frame.GetRight() - inside.GetRight(), bottom = frame.GetBottom() - inside.GetBottom();
  // A frame that does not hold the window's inside is one the window manager is still
  // fitting to it.
  if (left < 0 || top < 0 || right < 0 || bottom < 0) return false;
  // Without borders: no window manager frames windows here, or, where it did before, the
  // new frame is still being made.
  if (left == 0 && top == 0 && right == 0 && bottom == 0) return !hadBorders_;
  hadBorders_ = true;
  return true;
}

}  // namespace quillora
