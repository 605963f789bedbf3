#pragma once
#include <string>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/WriteError.h"

namespace quillora {

// The application's private temporary subfolder: where the files no user sees go (the
// plain movie of a compressed export, preview movies, the libraries' folders of a run).
// Its base is the first of these that is the person's own as OwnPlace judges it, the
// folders above it too (a sticky folder above, like /tmp, may be every user's):
// $XDG_RUNTIME_DIR, where the desktop has one; else $TMPDIR, else /tmp; and /tmp when
// $TMPDIR is passed over: another user has a hand in it, it is missing or takes no folder,
// or it is no full path. A runtime folder that is missing or takes no folder gives way to
// the next unsaid. In the base the subfolder is <name> (the runtime folder's own) or
// <name>-<uid>, a real directory of the effective user with no group or other access (our
// own with wider access is narrowed to 0700). Where that name is taken by anything else, a
// folder of this run alone is made beside it, <name>-<pid>-XXXXXX: the run removes it at
// its end (removeTempSubfolderOfThisRun), and the next set-up in that base removes those
// of runs that were killed.

// Sets the subfolder up under the name and remembers it for PathString::setTempFilePath;
// set up under that name already and still private, it is kept as it is. True when a
// verified folder is ready, whether it existed already or not.
bool createTempSubfolder(const char* name);
// The verified temporary subfolder (no trailing '/'); empty before it is set up.
PathString tempSubfolder();
// The remembered subfolder, checked again (a cleaner may have removed it, or someone
// replaced it) and set up anew when it no longer qualifies; empty when none can be had.
std::string verifiedTempSubfolder();
// Forgets the temporary subfolder, so that the next use sets it up again.
void resetTempSubfolder();

struct FolderPassedOver {
  std::string folder;
  // The place another user owns or may change, and its owner (OwnPlace); or the folder
  // and the system's reason it takes no folder, or that it is no full path.
  WriteRefusal why;
};
// The temporary folders the last set-up passed over ($TMPDIR, and /tmp when that failed
// too), with the reason.
const std::vector<FolderPassedOver>& tempBasesPassedOver();
// Why the last set-up found no folder at all (the reason of the last base passed over); a
// text id of 0 when it found one.
WriteRefusal tempSubfolderFailure();

// Removes the subfolder where it was made for this run alone; the shared one stays for
// the other runs and the programs built on these libraries.
void removeTempSubfolderOfThisRun();

}  // namespace quillora
