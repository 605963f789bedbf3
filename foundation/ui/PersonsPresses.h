#pragma once

namespace quillora {

// The keys and buttons the person presses, wherever they go: into the program's windows, a
// window manager's frame or keys (a title bar, a switch key), another program. A window
// that gets the keys right after such a press got them at the person's wish; one that gets
// them with no press since it came got them from the window manager's own rules. The X
// server reports each press to the program (the input extension's raw events), past any
// grab. Off X11, or without the extension, nothing is heard.

// Starts listening, once a run, and calls heard (when given) with the top-level frame under
// the pointer (a root's child, as frameHolding gives it; 0 for none) at each button press;
// false where nothing can be heard.
bool watchPersonsPresses(void (*heard)(unsigned long frame) = nullptr);
// Calls heard after each press heard, and again when a key turns out to have reached a
// window of the program's; once a run, the last given.
void onEveryPress(void (*heard)());

// A press heard: a key, and whether it reached a window of the program's, or a button, and
// the top-level frame the pointer was over (as frameHolding gives it; 0 for none); the
// server's time of it.
struct PressHeard {
  bool key = false;
  bool keyReachedProgram = false;
  unsigned long frame = 0;
  unsigned time = 0;
};
// The person's last press heard; false when none was.
bool lastPressHeard(PressHeard& press);
// Whether the X server has reported key or button presses that the program has not handled
// yet (it is busy, as at the start); handles none of the events waiting. None where nothing
// can be heard.
struct PressesWaiting {
  bool key = false;
  bool button = false;
};
PressesWaiting pressesWaiting();

// A mark of the presses heard so far, to ask about those that come after it.
unsigned long pressesSoFar();
// Whether, since the mark, the person pressed a button with the pointer over the top-level
// frame (a root's child, as frameHolding gives it; 0 for any place), or a key that went
// to no window of the program's (a window manager's or another program's).
bool pressedSince(unsigned long mark, unsigned long frame);

}  // namespace quillora
