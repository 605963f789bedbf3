#pragma once
#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

// The program's help file: start-up names it, the Help command opens it.
bool setHelpFilePath(const PathString& path);
const PathString& helpFilePath();
// Opens the help file, made absolute, with the desktop's viewer. When the viewer cannot
// be started or fails, an error box over the owner names the help file; when its desktop
// entry is not the person's own and is not run, the box names the entry and its owner too.
// Nothing happens when no help file was named. Always true.
bool showHelp(wxWindow* owner = nullptr);

}  // namespace quillora
