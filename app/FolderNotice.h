#pragma once
#include <string>

#include "foundation/util/WriteError.h"

namespace quillora {

// Tells the person that the program neither reads nor writes anything in the folder, and
// why: the place another user owns or may change, and its owner (OwnPlace). Said once a
// run for each such place, however many of the program's folders lie below it. The box has
// no owner: it comes at start-up, before any window.
void tellFolderNotUsed(const std::string& folder, const WriteRefusal& why);

}  // namespace quillora
