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

// The work area of the display a window's frame of that place and size is on (the first
// display when its corner is on none): the screen less the task bars and panels.
wxRect workAreaAt(const wxRect& frame);

// Where a window's frame of that place and size stands wholly inside the work area of the
// display it is on (the first display when its corner is on none), or as much of it as
// fits from the area's top-left corner. The place itself when there is no display.
wxPoint placeInWorkArea(const wxRect& frame);

// Puts the top-level window, not shown yet, centred on the window it belongs to (its
// parent), kept in the work area: its frame on that window's frame as the X server has
// it, since the toolkit's idea of a shown window's place can be off by its frame and it
// has none for the desktop's file chooser; and again once it is on the screen in a frame
// of the window manager's, whose size the toolkit could only guess before. Where that
// window is not on the screen, on the toolkit's idea of its place; on the screen without
// one.
void centreOnOwner(wxWindow* topLevel);

// Once the window manager has framed the top-level window, puts it wholly on the work
// area, smaller where it is larger, and keeps it no larger than the area: the desktop's
// file chooser takes a size made for larger screens, and a manager may put it across the
// screen's edges (icewm), its title bar out of reach. Call before the window is shown.
void keepInWorkArea(wxWindow* topLevel);

}  // namespace quillora
