#pragma once
#include "foundation/util/FileTypeRegistration.h"
#include "foundation/util/PathString.h"

namespace quillora {

inline constexpr const char* kProjectExtension = ".qlp";
inline constexpr const char* kProjectMimeType = "application/x-quillora-project";
inline constexpr const char* kProjectDescription = "Quillora Project";

// Start-up registers the project files at every start, so that the desktop always opens
// them with the program that runs: ".qlp", "Quillora Project", the program's icon for
// them, the desktop entry "quillora.desktop". The result is only informative.
bool registerProjectFileType(const PathString& program);
// The same in two steps: the files now, and the desktop tools that have to follow them
// (none when the files were already in place), to be run off the start-up path.
FileTypeFiles writeProjectFileType(const PathString& program);

}  // namespace quillora
