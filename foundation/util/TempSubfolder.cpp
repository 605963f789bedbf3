#include "foundation/util/TempSubfolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/util/OwnPlace.h"
#include "foundation/util/UniqueTempFile.h"

namespace quillora {

namespace {

// Used when a temporary file is asked for before start-up named the subfolder.
constexpr const char* kDefaultName = "_quillora";
// The system's temporary folder, where $TMPDIR is not set or is passed over.
constexpr const char* kSystemTemporaryFolder = "/tmp";
// Why a temporary folder takes no private folder: the folder, then the system's words; or
// the folder, which is not a full path.
constexpr uint32_t kCannotUseText = 61762;
constexpr uint32_t kNotAFullPathText = 61763;

struct SubfolderState {
  std::string name;
  // The verified private folder; empty until set up.
  std::string folder;
  // Made for this run alone, since the shared name was taken.
  bool thisRunOnly = false;
  std::vector<FolderPassedOver> passedOver;
  // Why the last set-up found no folder at all.
  WriteRefusal failure;
};

SubfolderState& subfolderState() {
  static SubfolderState kept;
  return kept;
}

struct TempBase {
  std::string folder;
  // The subfolder's name in it.
  std::string name;
  // Missing, or taking no folder, it gives way to the next base unsaid: the desktop's
  // runtime folder. The temporary folder the person named is passed over and said.
  bool mayBeMissing;
};

enum class SetUpOutcome { kReady, kNotOwn, kUnusable };

std::string entryIn(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

std::string withoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// A folder we may keep private files in: a real directory (not a link) owned by the
// effective user, without group or other access. Our own folder with other modes is set
// to 0700 through a descriptor opened without following links, so the check and the
// change apply to the same folder even if the name is swapped in between.
bool isPrivateFolder(const std::string& folder) {
  struct stat info;
  if (lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return false;
  if ((info.st_mode & 07777) == 0700) return true;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened;
  const bool ok = fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev && opened.st_ino == info.st_ino &&
                  opened.st_uid == geteuid() && fchmod(fd, 0700) == 0;
  close(fd);
  return ok;
}

// The bases to try, in order. The system's folder after $TMPDIR is reached only when
// $TMPDIR cannot be used: not the person's own, missing, taking no folder, or relative
// (which would name another folder from each folder a program starts in).
std::vector<TempBase> basesFor(const std::string& name) {
  std::vector<TempBase> bases;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
    bases.push_back({withoutTrailingSlashes(runtime), name, true});
  const std::string temporary = withoutTrailingSlashes(getTempFolder());
  const std::string perUser = name + "-" + std::to_string(geteuid());
  bases.push_back({temporary, perUser, false});
  if (temporary != kSystemTemporaryFolder) bases.push_back({kSystemTemporaryFolder, perUser, false});
  return bases;
}

// Removes the folders of this run's kind in the base that runs which were killed left:
// only real folders of the user's own, of exactly that name and form. In a base that is
// the person's own nobody else can move them, or what they hold.
void removeEndedRunsFolders(const std::string& base, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string entryName = entry.path().filename().string();
    const pid_t owner = tempEntryOwner(entryName);
    if (owner == 0) continue;
    const std::string stem = name + "-" + std::to_string(owner) + "-";
    if (!entryName.starts_with(stem) || entryName.size() != stem.size() + 6) continue;
    struct stat info;
    if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        !processHasEnded(owner))
      continue;
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

WriteRefusal cannotUse(const std::string& folder, int error) {
  // A folder of ours that is no private one leaves no error of its own.
  return {kCannotUseText, 0, {folder, std::system_category().message(error != 0 ? error : EACCES)}};
}

// The subfolder in the base: the shared one, or where its name is taken, one of this
// run's own.
SetUpOutcome setUpIn(const TempBase& base, SubfolderState& kept, WriteRefusal& why) {
  if (!base.folder.starts_with('/')) {
    why = {kNotAFullPathText, 0, {base.folder}};
    return SetUpOutcome::kUnusable;
  }
  // Nothing is made in a place another user could move it from.
  OwnPlace place;
  if (!place.folderToMakeIn(base.folder)) {
    why = place.refusal();
    return SetUpOutcome::kNotOwn;
  }
  std::string folder = entryIn(base.folder, base.name);
  mkdir(folder.c_str(), 0700);
  bool thisRunOnly = false;
  if (!isPrivateFolder(folder)) {
    // Named with the process's id, so that a later start removes it after a run that was
    // killed.
    folder = ownedTempPattern(entryIn(base.folder, kept.name));
    if (!mkdtemp(folder.data()) || !isPrivateFolder(folder)) {
      why = cannotUse(base.folder, errno);
      return SetUpOutcome::kUnusable;
    }
    thisRunOnly = true;
  }
  // Judged again once made: a base that was missing at the first look may be another
  // user's by now.
  if (!place.folder(folder)) {
    why = place.refusal();
    return SetUpOutcome::kNotOwn;
  }
  kept.folder = folder;
  kept.thisRunOnly = thisRunOnly;
  removeEndedRunsFolders(base.folder, kept.name);
  return SetUpOutcome::kReady;
}

}  // namespace

bool createTempSubfolder(const char* name) {
  SubfolderState& kept = subfolderState();
  const std::string wanted = name ? name : "";
  if (kept.name == wanted && !kept.folder.empty() && isPrivateFolder(kept.folder)) return true;
  kept = SubfolderState{};
  kept.name = wanted;
  for (const TempBase& base : basesFor(wanted)) {
    WriteRefusal why;
    switch (setUpIn(base, kept, why)) {
      case SetUpOutcome::kReady:
        return true;
      case SetUpOutcome::kUnusable:
        if (base.mayBeMissing) continue;
        [[fallthrough]];
      case SetUpOutcome::kNotOwn:
        kept.passedOver.push_back({base.folder, why});
        kept.failure = why;
        continue;
    }
  }
  return false;
}

PathString tempSubfolder() {
  return subfolderState().folder;
}

std::string verifiedTempSubfolder() {
  const SubfolderState& kept = subfolderState();
  return createTempSubfolder(kept.name.empty() ? kDefaultName : kept.name.c_str()) ? kept.folder
                                                                                   : std::string();
}

void resetTempSubfolder() {
  subfolderState() = {};
}

const std::vector<FolderPassedOver>& tempBasesPassedOver() {
  return subfolderState().passedOver;
}

WriteRefusal tempSubfolderFailure() {
  const SubfolderState& kept = subfolderState();
  return kept.folder.empty() ? kept.failure : WriteRefusal{};
}

void removeTempSubfolderOfThisRun() {
  SubfolderState& kept = subfolderState();
  if (!kept.thisRunOnly) return;
  std::error_code ignored;
  std::filesystem::remove_all(kept.folder, ignored);
  kept.folder.clear();
  kept.thisRunOnly = false;
}

}  // namespace quillora
