#include "app/LostLetters.h"

#include <sys/stat.h>

#include <string>

#include "foundation/ui/MessageBox.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kWarningCaption = 61411;
constexpr uint32_t kLettersNotHeldText = 61700;
constexpr uint32_t kWhatSavingDoesText = 61705;

}  // namespace

void LostLetters::remember(const PathString& file, const UnheldLetters& letters) {
  forget();
  struct stat info {};
  if (letters.count == 0 || ::stat(file.c_str(), &info) != 0) return;
  held_ = true;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  letters_ = letters;
}

void LostLetters::forget() {
  held_ = false;
  letters_ = {};
}

void LostLetters::tellOpened(wxWindow* owner) const {
  if (!held_) return;
  const std::string text = textWithNames(
      TextBuffer::loadedString(kLettersNotHeldText) + " " + TextBuffer::loadedString(kWhatSavingDoesText),
      {count(), namedLetters()});
  messageBoxWithText(owner, MB_OK | MB_ICONEXCLAMATION, kWarningCaption, text);
}

bool LostLetters::lostBy(const PathString& path) const {
  struct stat info {};
  return held_ && ::stat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

std::string LostLetters::count() const {
  return std::to_string(letters_.count);
}

std::string LostLetters::namedLetters() const {
  return namedCharacters(letters_.letters);
}

}  // namespace quillora
