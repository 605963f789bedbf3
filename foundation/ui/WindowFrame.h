#pragma once
#include <wx/gdicmn.h>

class wxWindow;

namespace quillora {

// The frame a window manager puts around one top-level window, on the screen. A window
// shown again stands on the screen for a moment outside any frame, at the place it asked
// for, and is then put into a new frame, for a moment without borders or at the screen's
// corner, which is fitted to it only after; a window coming back from being minimised may
// stand beyond the screen's edge for a moment: none of these is where the window will
// stand, so none is reported.
class WindowFrame {
 public:
  // The frame's place and size; false when the window is not on the screen, or its frame
  // is still being made. Without a window manager that frames windows, the window's own.
  bool rectOnScreen(const wxWindow* topLevel, wxRect& frame);

 private:
  // A window manager has put this window into a frame with borders before.
  bool hadBorders_ = false;
};

}  // namespace quillora
