#pragma once
#include <wx/gdicmn.h>

class wxWindow;

namespace quillora {

// The frame a window manager puts around one top-level window, on the screen. A window
// shown again is reported for a moment without it, at the place and size of its inside,
// while the window manager frames it anew: the frame's borders are measured whenever the
// window manager has put them there, and taken as the same until they are measured again.
class WindowFrame {
 public:
  // The frame's place and size; false when the window is not on the screen, or its frame
  // is still being made (it does not hold the window's inside yet).
  bool rectOnScreen(const wxWindow* topLevel, wxRect& frame);

 private:
  // The borders around the inside: left, top, right and bottom.
  int left_ = 0;
  int top_ = 0;
  int right_ = 0;
  int bottom_ = 0;
};

}  // namespace quillora
