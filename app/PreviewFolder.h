#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

// The folder of this program's preview movies ("preview.swf", "b0.swf"): one of its own
// for each running program, inside the user's private temporary folder, so that two
// programs of the same user never play or overwrite each other's movie. Made on first use
// (again when something removed it); empty when it cannot be made. It goes, with
// everything in it, when the program ends.
PathString previewFolder();
// The file name in the preview folder; empty without the folder.
PathString previewFilePath(const char* name);
// Removes the folder now; the next use makes a new one.
void removePreviewFolder();

}  // namespace quillora
