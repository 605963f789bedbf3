#pragma once
#include <string>
#include <vector>

#include "foundation/util/WriteError.h"

namespace quillora {

// The folders the toolkit and the web engine keep their files in for the program: the
// toolkit's settings and bookmarks ($XDG_CONFIG_HOME/gtk-3.0), its recent files
// ($XDG_DATA_HOME) and the web engine's data and cache ($XDG_DATA_HOME/<program>,
// $XDG_CACHE_HOME/<program>); the font and graphics libraries keep their caches in
// $XDG_CACHE_HOME too. The libraries read those variables once, at their first use, and
// judge nothing: a base that is missing is made the person's own (0700) before they start,
// and where a folder is not the person's own (OwnPlace), or cannot be made, the variable is
// pointed, for the program's own libraries only (OwnEnvironment), at a folder of this run
// inside the private temporary folder. The web engine's cache never goes where the person
// keeps anything: no preview needs it again. The program's own code and the programs it
// starts keep the person's values.
//
// Called first thing in main, before the toolkit starts. The name is the program's as the
// toolkit takes it (the last part of argv[0]), which names the web engine's folders.
void keepLibraryFoldersOwn(const std::string& programName);

struct FolderNotUsed {
  std::string folder;
  WriteRefusal why;
  // This run's folder the libraries were given instead; empty where none could be made.
  std::string instead;
};
// The folders keepLibraryFoldersOwn found not the person's own, to be said at start-up.
const std::vector<FolderNotUsed>& libraryFoldersNotUsed();

// Removes this run's folder of the libraries' files, at the program's end. A run that was
// killed leaves it to the next start (removeDeadProcessesTempEntries).
void removeLibraryFolders();

}  // namespace quillora
