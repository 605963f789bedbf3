#pragma once

namespace quillora {

// From now on a modal window of the program (its own dialogs, the desktop's file, font and
// colour dialogs, message boxes) stays in front of every other window of the program and
// keeps the keyboard until it closes, whatever the window manager makes of a click on
// another of the program's windows: a window of the program that the window manager
// activates meanwhile hands the activation straight back to the modal window, which comes
// over it again. When the modal window closes, the window that was active as it opened
// gets the keyboard back (a window manager would pick the modal window's owner or whichever
// window it likes). Windows belong to their owners as GTK has it (transient for the window
// they were opened over), so that a window manager centres a dialog on its window, keeps it
// with it and minimises owned windows with their owner. Once a run; nothing without GTK.
void keepModalWindowsInFront();

}  // namespace quillora
