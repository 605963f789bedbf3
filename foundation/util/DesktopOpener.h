#pragma once
#include <functional>
#include <string>

namespace quillora {

// Hands the absolute path to the desktop's opener (xdg-open) as one argument, never
// through a shell. False when the opener could not be started. Once the opener ends,
// finished (when given) hears whether it succeeded, on a thread of its own: the opener
// ends with a failure when it found no viewer or the viewer refused to start.
bool openWithDesktop(std::string path, std::function<void(bool opened)> finished);

}  // namespace quillora
