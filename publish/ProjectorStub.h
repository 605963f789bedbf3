#pragma once
#include <cstdint>
#include <vector>

#include "foundation/util/PathString.h"
#include "foundation/util/WriteError.h"

namespace quillora {

// The player programs a projector is made of. They cannot be built here, so the user
// supplies them as files; each keeps the id of the stored block it stands for.
inline constexpr int kMacPlayerDataFork = 234;
inline constexpr int kWindowsPlayer = 235;
inline constexpr int kMacPlayerResourceFork = 236;

// A larger file is taken for no player stub at all.
inline constexpr uintmax_t kMaxProjectorStubBytes = 64u * 1024 * 1024;

// "mac-projector.data", "windows-projector.exe" or "mac-projector.rsrc"; null for any
// other id.
const char* projectorStubFileName(int id);

// The folder named by the setting "ProjectorStubFolder" when it is set, else
// $XDG_DATA_HOME/quillora/projectors (~/.local/share when XDG_DATA_HOME is unset).
PathString projectorStubFolder();
// The stub's file in that folder; false when the id has no stub or no folder is known.
bool projectorStubPath(int id, PathString& path);

// Whether the stub's file lies where only the person (or root) could have put or changed
// it (OwnPlace: its folder, every folder above, and the file). False, with why, when
// another user could have; true when the id has no stub or no folder is known.
bool projectorStubIsOwn(int id, WriteRefusal& why);

// The bytes of the stub with the id. False, with no bytes, when the id has no stub or
// its file is not the person's own, is missing, unreadable, not a plain file or larger
// than the limit (the reason noted as a failed write's, WriteError.h).
bool loadProjectorStub(int id, std::vector<uint8_t>& bytes);

}  // namespace quillora
