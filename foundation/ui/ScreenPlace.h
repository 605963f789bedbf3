#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace quillora {

// Places on the screen that also hold for windows whose top-level window is not shown
// yet. The toolkit measures a place on the screen from the shown window only (and
// complains otherwise); before that, where the windows were put stands in, the frame's
// place for the client area's.

// The point of the window's client area on the screen.
wxPoint clientToScreen(const wxWindow* window, wxPoint point);

// The window's rectangle on the screen.
wxRect screenRect(const wxWindow* window);

}  // namespace quillora
