#include "app/FolderNotice.h"

#include <set>

#include "foundation/ui/MessageBox.h"

namespace quillora {

namespace {

constexpr uint32_t kNoticeCaption = 61411;
constexpr uint32_t kFolderNotUsedText = 61722;

}  // namespace

void tellFolderNotUsed(const std::string& folder, const WriteRefusal& why) {
  static std::set<std::string> told;
  const std::string place = why.names.empty() ? folder : why.names.front();
  if (!told.insert(place).second) return;
  // The reason goes on a line of its own, as every refusal's does.
  messageBoxWithText(nullptr, MB_ICONEXCLAMATION, kNoticeCaption,
                     refusalText(kFolderNotUsedText, why, {folder}));
}

}  // namespace quillora
