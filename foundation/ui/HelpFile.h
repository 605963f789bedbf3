#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

// The program's help file: start-up names it, the Help command opens it.
bool setHelpFilePath(const PathString& path);
const PathString& helpFilePath();
// Opens the help file, made absolute, with the desktop's viewer; nothing is shown when
// there is none or no help file was named. Always true.
bool showHelp();

}  // namespace quillora
