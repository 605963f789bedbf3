#pragma once

class wxWindow;

namespace quillora {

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

}  // namespace quillora
