#include "publish/ProjectorStub.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/util/FileContents.h"
#include "foundation/util/FileDescriptor.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/util/UserFolders.h"
#include "foundation/util/WriteError.h"

namespace quillora {

namespace {

// The folder the user named in the program's settings; empty when none is set.
std::string stubFolderSetting() {
  RegistryKey key;
  if (!key.open("SOFTWARE\\Sablewick\\Quillora", RegistryKey::kCurrentUser, RegistryKey::kRead)) return {};
  std::vector<char> folder(4096, '\0');
  if (!key.readString("ProjectorStubFolder", folder.data(), folder.size())) return {};
  return folder.data();
}

}  // namespace

const char* projectorStubFileName(int id) {
  switch (id) {
    case kMacPlayerDataFork:
      return "mac-projector.data";
    case kWindowsPlayer:
      return "windows-projector.exe";
    case kMacPlayerResourceFork:
      return "mac-projector.rsrc";
    default:
      return nullptr;
  }
}

PathString projectorStubFolder() {
  const std::string setting = stubFolderSetting();
  if (!setting.empty()) return setting;
  const std::string dataHome = userBaseFolder("XDG_DATA_HOME", ".local/share").string();
  return dataHome.empty() ? PathString() : PathString(dataHome + "/quillora/projectors");
}

bool projectorStubPath(int id, PathString& path) {
  const char* name = projectorStubFileName(id);
  const PathString folder = projectorStubFolder();
  return name && !folder.empty() && path.setInFolder(name, folder);
}

bool projectorStubIsOwn(int id, WriteRefusal& why) {
  why = {};
  PathString path;
  if (!projectorStubPath(id, path)) return true;
  OwnPlace place;
  if (place.file(path)) return true;
  why = place.refusal();
  return false;
}

bool loadProjectorStub(int id, std::vector<uint8_t>& bytes) {
  bytes.clear();
  PathString path;
  if (!projectorStubPath(id, path)) return false;
  // The stub becomes the program the person hands out: never one another user put there,
  // so what is read is the file that was judged.
  OwnPlace place;
  const FileDescriptor file = place.openToRead(path);
  ReadFailure failure;
  if (!file) {
    if (place.refusal().textId != 0) {
      noteWriteRefusal(place.refusal());
      return false;
    }
    failure = {ReadFailure::Kind::kSystem, errno};
  } else if (readFileContents(file, kMaxProjectorStubBytes, bytes, &failure)) {
    return true;
  }
  // A missing file, a pipe, a device or a file too large is no player stub; why is noted
  // for the message.
  noteReadFailure(failure);
  return false;
}

}  // namespace quillora
