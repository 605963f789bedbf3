#include "publish/ProjectorStub.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/util/RegistryKey.h"
#include "foundation/util/UserFolders.h"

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

bool loadProjectorStub(int id, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const char* name = projectorStubFileName(id);
  const PathString folder = projectorStubFolder();
  if (!name || folder.empty()) return false;
  PathString path;
  path.setInFolder(name, folder);

  // Without blocking, so that a pipe under the name cannot hold the program up; only a
  // plain file is taken, and its size is checked on the file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<uintmax_t>(info.st_size) <= kMaxProjectorStubBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      ok = got > 0;
      if (ok) done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace quillora
