#pragma once
#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

// What the program would have kept in a folder it does not use.
enum class FolderUse {
  // Its own files: it works on with its defaults.
  kProgram,
  // The toolkit's and the web engine's files, kept in a folder of the run instead.
  kLibraries,
  // The files no user sees, kept in another temporary folder instead.
  kHiddenFiles,
};

// Tells the person that the program neither reads nor writes anything in the folder, and
// why: the place another user owns or may change, and its owner (OwnPlace), or why a
// temporary folder cannot be used. Where the files go to another folder instead, the
// notice names it; without one it says what it says of the program's own files. Said once
// a run for each such place, however many of the program's folders lie below it. The box
// has no owner: it comes at start-up, before any window.
void tellFolderNotUsed(const std::string& folder, const WriteRefusal& why,
                       FolderUse use = FolderUse::kProgram, const std::string& instead = {});

// The start holds the notices until it has found every folder it does not use, so that a
// place is said in one box with each use it had: the program's own folder there, where the
// toolkit's and the web engine's files go instead, and where the files no user sees go
// (the first folder of each), then why.
void holdFolderNotices();
void tellHeldFolderNotices();

}  // namespace quillora
