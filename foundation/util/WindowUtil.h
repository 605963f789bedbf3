#pragma once

class wxWindow;

namespace quillora {

// Enables or disables every top-level window of the program (all belong to its one user
// interface thread), as modal dialogs and message boxes do around themselves. Nothing
// for a null window.
void enableThreadWindows(wxWindow* window, bool enable);

// The primary screen's size in pixels; false (0 x 0) when there is no user interface.
bool getScreenSize(int& width, int& height);

}  // namespace quillora
