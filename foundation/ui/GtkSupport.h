#pragma once
#include <functional>
#include <string>

class wxBitmap;
class wxPoint;
class wxRect;
class wxSize;
class wxWindow;

namespace quillora {

// The few things of the GTK toolkit underneath wxWidgets that the dialog layer needs and
// wxWidgets does not offer. Looked up at run time in the GTK library that wxWidgets has
// loaded; without it (another toolkit) they do nothing and report false.

// The dialogs are laid out in pixels for compact controls (edit fields 20 pixels high,
// buttons 23, combo boxes about 20); GTK's default theme pads controls to 34 pixels,
// which cuts their text off. Marks the top-level window so that the controls inside it
// take a compact style, installed once for the screen.
bool useCompactControls(wxWindow* topLevel);

// Shows the text (UTF-8) in the desktop's font dialog's sample of each face; false when
// the dialog is no such dialog.
bool setFontDialogSample(wxWindow* dialog, const std::string& text);

// Shows the bitmap on a button-like widget (push, check or radio button) beside or
// instead of its label; an invalid bitmap removes the image.
bool setButtonImage(wxWindow* button, const wxBitmap& bitmap);

// The smallest size the widget can be drawn in without the toolkit complaining, and the
// size it would like (its whole text shown); false when the window has no widget.
bool widgetPreferredSize(wxWindow* window, wxSize& minimum, wxSize& natural);
// The height the widget would like at the width (a wrapping label's lines); false when the
// window has no widget.
bool widgetHeightForWidth(wxWindow* window, int width, int& height);

// A top-level window whose showing wxWidgets puts off until the window manager tells the
// size of its frame (a size was set before it was shown) is created at the 2 x 1 pixels
// GTK gives a new window, and GTK lays the menu and tool bars out in that when it is
// shown, complaining of negative sizes. Gives the window its own size before it is
// created; false when it already is.
bool sizeBeforeFirstShow(wxWindow* topLevel);

// Where the frame the window manager put around the shown top-level window stands on the
// screen, as the X server has it; false when the window is not on the screen. wxWidgets
// works a frame's place out from the window's, less a frame size it keeps for all windows
// of the same decorations, and a window that closes leaves that frame size at nothing
// (openbox lets a closed window's frame go): the others' places then read as those of their
// insides, a frame's width right and a title bar's height lower.
bool frameOnScreen(const wxWindow* topLevel, wxPoint& place);
// The same frame's place and size, and when asked the place and size of the window's
// inside, as the server has them.
bool frameRectOnScreen(const wxWindow* topLevel, wxRect& frame, wxRect* inside = nullptr);
// Puts the top-level window's frame at the place on the screen. wxWidgets skips a move to
// where it last heard the window stands, and hears of moves late: a window the server has
// elsewhere by then would stay there. Through wxWidgets where there is no GTK.
void moveFrameTo(wxWindow* topLevel, wxPoint place);
// Gives the top-level window the inside size and, when it is on the screen, asks the window
// manager for it at once: wxWidgets leaves the request to the toolkit's next layout, and a
// move asked for meanwhile reaches the manager first, which keeps the window, at its old
// size, on the screen (metacity held a shrinking window over the one it was moved below).
void setClientSizeNow(wxWindow* topLevel, const wxSize& inside);
// Tells the toolkit, and through it the window manager, the largest inside size the
// top-level window takes.
void setLargestInside(wxWindow* topLevel, const wxSize& inside);
// Whether a window manager has put the shown top-level window into a frame window of its
// own (on X11 the window's parent is then not the screen's root). A window shown again is
// on the screen for a moment before that, at the place it asked for. True where it cannot
// be told.
bool inWindowManagersFrame(const wxWindow* topLevel);
// Whether the window manager has told the size of the frame it put around the shown
// top-level window (_NET_FRAME_EXTENTS). Until then GDK takes the frame window's size,
// which holds borders nobody sees (metacity's are 26 pixels wide). True where it cannot
// be told.
bool frameExtentsTold(const wxWindow* topLevel);

// Calls the handler each time the window's widget receives the GTK event signal (such as
// "map-event" or "configure-event"), in the order of the server's events, until the
// widget is destroyed; the event goes on to its other handlers. False without GTK.
bool onToolkitEvent(wxWindow* window, const char* signal, std::function<void()> handler);

// Enables or disables the top-level window, as modal dialogs do around themselves. GTK
// takes the keyboard focus from the widget of a window it disables and gives it back to
// none when the window is enabled again: its keys, the main window's among them, would
// go nowhere until a click. The focused widget is kept across and given back.
void enableKeepingFocus(wxWindow* topLevel, bool enable);

// Whether a widget of the top-level window has the window's keyboard focus; a window
// activated by its frame alone may have none, and its keys then reach no window of the
// program. True without GTK (nothing to mend).
bool hasFocusedWidget(const wxWindow* topLevel);
// Gives the keyboard focus to the top-level window's client area itself, for a window
// without a control to take it; false without GTK.
bool focusClientArea(wxWindow* topLevel);
// Whether the windows are on an X11 display (not Wayland, not another toolkit).
bool onX11Display();
// From now on, calls heard with the GtkWindow each time any window of the program that the
// window manager frames (GTK's top-level kind: no menu, pop-up or tip) receives the GTK
// signal (such as "realize", "map" or "focus-in-event"), after the toolkit's own handlers.
// For the whole run; false without GTK.
bool onEveryFramedWindow(const char* signal, void (*heard)(void* window));
// The same for the signal received by any widget of such a window (the window itself or a
// control in it, such as "button-press-event"), heard with the window.
bool onEveryFramedWindowsWidget(const char* signal, void (*heard)(void* window));

// From now on, under a window manager that minimises a window together with the window it
// belongs to when either is minimised (openbox: minimising a tool window hid the whole
// program, with nothing left on the screen to bring it back), every window the program
// shows over another of its windows (a tool window, the Preview, a dialog) is transient for
// the program's window group (WM_TRANSIENT_FOR naming the root window) rather than for
// that window: such a manager keeps them over the program's others, stacked among
// themselves as they came forward, minimises each alone and takes them along when the main
// window is minimised. Under every other manager the windows stay GTK's (transient for the
// window they belong to), which those managers need to centre a dialog on its window, move
// it with that window, stack a new window over it and minimise owned windows with it. Once
// a run; nothing off X11.
void keepOwnedWindowsInTheGroup();

// Before the file chooser takes a file that exists, replace(path) is asked in place of
// GTK's own question, which comes without a title: true takes the file, false leaves the
// chooser open for another name. The chooser must ask at all (wxFD_OVERWRITE_PROMPT).
// False when the window is no GTK file chooser.
bool askBeforeReplacing(wxWindow* chooser, std::function<bool(const std::string& path)> replace);

}  // namespace quillora
