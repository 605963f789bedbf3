#pragma once

class wxWindow;

namespace quillora {

// The program's icon (resource 128) on a top-level window, so that the desktop shows every
// window of the program alike; nothing changes for other windows or without the icon.
void setProgramIcon(wxWindow* window);

}  // namespace quillora
