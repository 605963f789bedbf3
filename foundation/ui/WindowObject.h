#pragma once

class wxWindow;

namespace quillora {

struct Rect;

class Control;
class Dialog;

// The user data of a window: the dialog object of a dialog window, or the control
// object of an item window that a control took over. Kept in the window's client object,
// which the dialog layer reserves for this.
void setWindowDialog(wxWindow* window, Dialog* dialog);
Dialog* windowDialog(const wxWindow* window);
void setWindowControl(wxWindow* window, Control* control);
Control* windowControl(const wxWindow* window);
// A combo box's height with its open list (0 when never set).
void setWindowDroppedHeight(wxWindow* window, int height);
int windowDroppedHeight(const wxWindow* window);
// The rectangle an item was designed with (in its parent's client area), or a window's
// designed client size (left and top 0); false when none was recorded.
void setWindowDesignedRect(wxWindow* window, const Rect& rect);
bool windowDesignedRect(const wxWindow* window, Rect& rect);
// Where the last fit put the item (or the client size it gave the window); false before
// the first fit.
void setWindowFittedRect(wxWindow* window, const Rect& rect);
bool windowFittedRect(const wxWindow* window, Rect& rect);

}  // namespace quillora
