#pragma once
#include <sys/types.h>

#include <string>

#include "foundation/util/TempSubfolder.h"

namespace quillora {

// The entries this process makes in the private temporary subfolder carry its process id,
// so that a later start can tell the entries of a process that has ended from those of
// one that still runs.

// Makes a new empty file of this run's own in the private temporary subfolder, named after
// the name with this process's id and a unique part before its extension ("movie.dat"
// becomes "movie-4711-Ab12Cd.dat"), created exclusively so that no other program (or
// export) is handed the same file. The caller removes it. False, with the path emptied,
// when no file can be made. The entries of ended processes are removed first
// (removeDeadProcessesTempEntries).
bool createUniqueTempFile(const char* name, PathString& path);

// The pattern mkstemp or mkdtemp turns into such a name: the stem, this process's id and
// the six characters they replace ("…/preview" becomes "…/preview-4711-XXXXXX").
std::string ownedTempPattern(const std::string& stem);

// The process id a name of that form carries ("movie-4711-Ab12Cd.dat", "preview-4711-Ab12Cd");
// 0 for any other name.
pid_t tempEntryOwner(const std::string& name);

// Whether the process is known to have ended: only "no such process" (ESRCH) proves it. A
// process of another user answers EPERM, and an id taken again by a new process keeps
// what carries it until that one ends too.
bool processHasEnded(pid_t process);

// Removes the entries of the private temporary subfolder (files, and folders with what
// they hold) whose names carry the id of a process that no longer runs. Entries of running
// processes, of this one, and names of any other form stay. How many went.
int removeDeadProcessesTempEntries();

}  // namespace quillora
