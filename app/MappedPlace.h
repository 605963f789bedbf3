#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxWindow;

namespace quillora {

// Asks again for the window's present place once the window is on the screen. A window
// manager places a window it maps where it likes, whatever place was set before; a move
// asked for after mapping it honours. A slow program can hear of the mapping before the
// manager has done its placing: the place is asked for again, a few times, while the
// manager moves the window elsewhere before it first stands at its place; from then on
// every move is the user's. Call before the window is first shown. The window reports its
// arrival through `placed`, once: when it is seen at its place, or when the window
// manager has not put it there within a moment (it may keep windows elsewhere).
void keepPlaceOnceMapped(wxWindow* window, std::function<void()> placed = {});

// Once the window manager has framed the top-level window, gives it the inside that makes
// its frame the size: the toolkit takes a frame's borders from another kind of window
// (mutter frames a tool window thinner than the main window), or, before a manager told it
// any, from none (fluxbox), and a window stored at its frame's size came back larger or
// smaller at every start. Never less than the least inside. Call before the window is
// first shown.
void keepFrameSizeOnceMapped(wxWindow* window, wxSize frame, wxSize leastInside = wxSize());

// Runs the work once the window manager has put the top-level window on the screen (at
// once when it is there already). A window manager takes a window for another's tool
// window only when that other is on the screen at its mapping.
void whenMapped(wxWindow* window, std::function<void()> work);

}  // namespace quillora
