#pragma once

namespace quillora {

// The time of the person's last input that every window of the program carries as it comes
// on the screen (_NET_WM_USER_TIME, on the window itself and on the one GDK names in
// _NET_WM_USER_TIME_WINDOW): a window manager's rules against windows taking the keys give
// them to a new window only when no input of the person's came later, so they stay where the
// person put them meanwhile. GDK sets the time of the program's own last key or click, or
// the launch's from the startup notification (DESKTOP_STARTUP_ID's "_TIME"), and nothing at
// all before either, on the window it names alone (icewm reads the window's own): a window
// mapped at the start took the keys from the person. Here a window carries
// - the time of the person's last key or click in the program (its windows, their frames),
// - before any, the launch's time: the startup notification's, else the server's time as
//   the program's first window is made,
// - 0 (come without the keys) once the person's last key or click went elsewhere (another
//   program, the desktop, a window manager's key),
// and a window shown without the keys (focus-on-map off) carries 0. Under a window manager
// that reads no user times (fluxbox), a window that comes with 0 refuses the keys (the
// toolkit's accept-focus off: fluxbox leaves it out of its switch by keys meanwhile) until
// the person presses a key or button in the program, or the program asks for them for it.

// From now on, once a run: every framed window as it is made, and every one not on the
// screen at each of the person's presses, carries that time. Nothing off X11.
void carryPersonsTime();

// The window, not on the screen, carries the time now (its focus-on-map changed).
void carryTimeNow(void* gtkWindow);
// The window takes the keys again where it refused them as it came: the program asks for
// them for it.
void acceptKeysAgain(void* gtkWindow);

// The start is about to show the window (the splash, the main window) while the program has
// not handled the events of the last moments: a press the X server reported meanwhile that
// went to no window of the program's makes the window come with 0.
void carryTimeAtStart(void* gtkWindow);

}  // namespace quillora
