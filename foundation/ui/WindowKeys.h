#pragma once

class wxWindow;

namespace quillora {

// Where the keys go as a window of the program comes on the screen. Window managers give
// the keys to a window that asks for them with the time of the person's own key or click
// (their rules against windows stealing the keys refuse an older time, or none), give a
// newly shown window the keys by rules of their own, and flag a window that did not get
// them as asking for attention (kwin, icewm). Looked up at run time in the GTK library;
// without it the functions do nothing and report false.

// The time the X server gave the key press or click the program is handling now; 0 when
// it handles none.
unsigned personsEventTime();

// Shows the top-level window over the others with the keys, as the person asked for it by
// the key or click of the time (0: the last the program had): a hidden window asks for
// them once the window manager has put it on the screen.
bool showWithKeys(wxWindow* topLevel, unsigned eventTime);

// Shows the top-level window over the others and leaves the keys where they are (with the
// program's window that has them, or the window it belongs to): GTK's raise activates the
// window, and a window manager gives a newly shown window the keys. Should the window
// manager give them to it all the same as it comes, they go back at once to where the
// person or the program last put them (another program's window too); one that flags it
// as asking for attention is asked to take the flag back.
bool showWithoutFocus(wxWindow* topLevel);
// The top-level window, shown next, comes on the screen as showWithoutFocus shows it (a
// window manager gives a new window the keys, xfwm4 even a tool window shown after the
// main window at start); shown again later, it takes the keys as usual.
bool nextShowWithoutFocus(wxWindow* topLevel);

// The top-level window, shown next, is one the start shows with the keys (the splash, the
// main window), which a window manager gives them as it comes. The first such showing
// begins the start. Once the person has put the keys in another program (by a click or a
// window manager's key), keys a window manager gives this window as it comes go back
// there, as do keys it gives any window shown without them; a key or click that could
// have given a window the keys (on its frame, a window manager's switch key) makes them
// the person's choice, which stays.
bool nextShowAtStart(wxWindow* topLevel);

// Raises the top-level window and gives it the keys at the program's own wish (a command
// that brings it forward): what showWithoutFocus does about keys the window manager gives
// it ends.
void bringForward(wxWindow* topLevel);

// The program's framed GTK window (no menu, pop-up or tip) that has the keys, other than
// except; null when none has them.
void* activeWindowBut(void* except);
// Whether the top-level frame (a root's child, as frameHolding gives it) holds a framed
// window of the program's.
bool framesProgramWindow(unsigned long frame);
// The GTK window (a GtkWindow) is still one of the program's, on the screen and not
// minimised.
bool standsOnScreen(void* gtkWindow);
// Activates the GTK window for the program itself, with a time stamp of the server's own
// now: a window manager that keeps windows from taking the keys (mutter, metacity)
// refuses a request without one, and no request of the program's goes without one.
void activateForProgram(void* gtkWindow);

}  // namespace quillora
