#pragma once
#include "app/ProjectOnDisk.h"
#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

class LostLetters;

enum class SaveOverAnswer { kSaveAs, kReplace, kCancel };

// Asked before a save writes over the project file when that would lose something: a
// change made to the file on disk since the program read or wrote it (what ProjectOnDisk
// says of it; no text when there is none), letters read as "?" (given when the file is
// theirs), or both, in one question. Save under another name (the default: it loses
// nothing), replace the file all the same, or cancel; a box that could not be shown or was
// closed cancels.
SaveOverAnswer askBeforeSavingOver(wxWindow* owner, const PathString& path, const ProjectOnDisk::Note& change,
                                   const LostLetters* lostLetters);

}  // namespace quillora
