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
constexpr uint32_t kSaveOverLostLettersText = 61706;
constexpr uint32_t kSaveAsLabel = 61707;
constexpr uint32_t kReplaceLabel = 61708;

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
      {std::to_string(letters_.count), namedCharacters(letters_.letters)});
  messageBoxWithText(owner, MB_OK | MB_ICONEXCLAMATION, kWarningCaption, text);
}

bool LostLetters::lostBy(const PathString& path) const {
  struct stat info {};
  return held_ && ::stat(path.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

LostLetters::Choice LostLetters::ask(wxWindow* owner, const PathString& path) const {
  // Save As comes first and is the default: it loses nothing.
  switch (questionNamingTexts(owner, MB_ICONEXCLAMATION | MB_DEFBUTTON1, kWarningCaption,
                              kSaveOverLostLettersText,
                              {path.str(), std::to_string(letters_.count), namedCharacters(letters_.letters)},
                              kSaveAsLabel, kReplaceLabel)) {
    case IDYES:
      return Choice::kSaveAs;
    case IDNO:
      return Choice::kReplace;
    default:
      return Choice::kCancel;
  }
}

}  // namespace quillora
