#include "app/FolderNotice.h"

#include <set>

#include "foundation/ui/MessageBox.h"

namespace quillora {

namespace {

constexpr uint32_t kNoticeCaption = 61411;
constexpr uint32_t kFolderNotUsedText = 61722;

// The sentence for each use, naming the folder used instead and then the one not used.
uint32_t insteadText(FolderUse use) {
  switch (use) {
    case FolderUse::kLibraries:
      return 61760;
    case FolderUse::kHiddenFiles:
      return 61761;
    case FolderUse::kProgram:
      break;
  }
  return 0;
}

}  // namespace

void tellFolderNotUsed(const std::string& folder, const WriteRefusal& why, FolderUse use,
                       const std::string& instead) {
  static std::set<std::string> told;
  const std::string place = why.names.empty() ? folder : why.names.front();
  if (!told.insert(place).second) return;
  const uint32_t text = instead.empty() ? 0 : insteadText(use);
  // The reason goes on a line of its own, as every refusal's does.
  messageBoxWithText(
      nullptr, MB_ICONEXCLAMATION, kNoticeCaption,
      text != 0 ? refusalText(text, why, {instead, folder}) : refusalText(kFolderNotUsedText, why, {folder}));
}

}  // namespace quillora
