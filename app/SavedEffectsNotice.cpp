#include "app/SavedEffectsNotice.h"

#include <string>

#include "foundation/ui/MessageBox.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/Utf8.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr uint32_t kSavedEffectsCaption = 61411;
constexpr uint32_t kNamesNotHeldText = 61810;
constexpr uint32_t kUnknownCodePagesText = 61811;
constexpr uint32_t kFileAndLettersText = 61812;
constexpr uint32_t kFileAndCodePageText = 61813;
constexpr uint32_t kMoreText = 61814;
// A folder of thousands of another language's effects still makes a box that fits the screen.
constexpr size_t kMostFilesNamed = 10;
// A value that is no code page's number can be of any length.
constexpr size_t kLongestValueShown = 40;

// The value's first bytes, ending between two letters.
std::string shownValue(const std::string& value) {
  if (value.size() <= kLongestValueShown) return value;
  size_t end = 0;
  char32_t letter = 0;
  for (size_t length = 0; end < value.size(); end += length) {
    length = utf8Sequence(value, end, letter);
    if (length == 0 || end + length > kLongestValueShown) break;
  }
  std::string shown = value.substr(0, end);
  shown += "\u2026";
  return shown;
}

std::string savedEffectsSentence(uint32_t text, const std::vector<std::string>& entries) {
  std::string list;
  for (size_t i = 0; i < entries.size() && i < kMostFilesNamed; ++i) {
    if (i > 0) list += ", ";
    list += entries[i];
  }
  if (entries.size() > kMostFilesNamed) {
    list += ", ";
    list += textWithNames(TextBuffer::loadedString(kMoreText),
                          {std::to_string(entries.size() - kMostFilesNamed)});
  }
  return textWithNames(TextBuffer::loadedString(text), {list});
}

}  // namespace

void tellSavedEffectsNotListed(wxWindow* owner, const std::vector<EffectsWindow::FileNotListed>& files) {
  std::vector<std::string> namesNotHeld, unknownCodePages;
  for (const EffectsWindow::FileNotListed& file : files) {
    // The file's name as the file system has it: UTF-8, no text of the code page.
    const std::string path = wxStringToUtf8(utf8ToWxString(file.file.str()));
    switch (file.why.reason) {
      case EffectFileRefusal::Reason::kNameNotHeld:
        namesNotHeld.push_back(textWithNames(TextBuffer::loadedString(kFileAndLettersText),
                                             {path, namedCharacters(file.why.detail)}));
        break;
      case EffectFileRefusal::Reason::kUnknownCodePage:
        unknownCodePages.push_back(textWithNames(TextBuffer::loadedString(kFileAndCodePageText),
                                                 {path, shownValue(file.why.detail)}));
        break;
      case EffectFileRefusal::Reason::kNone:
        break;
    }
  }
  std::string text;
  if (!namesNotHeld.empty()) text = savedEffectsSentence(kNamesNotHeldText, namesNotHeld);
  if (!unknownCodePages.empty()) {
    if (!text.empty()) text += " ";
    text += savedEffectsSentence(kUnknownCodePagesText, unknownCodePages);
  }
  if (!text.empty()) messageBoxWithText(owner, MB_OK | MB_ICONEXCLAMATION, kSavedEffectsCaption, text);
}

}  // namespace quillora
