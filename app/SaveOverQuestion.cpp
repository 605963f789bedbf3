#include "app/SaveOverQuestion.h"

#include <string>
#include <vector>

#include "app/LostLetters.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/util/TextBuffer.h"

namespace quillora {

namespace {

constexpr uint32_t kWarningCaption = 61411;
constexpr uint32_t kSaveOverLostLettersText = 61706;
constexpr uint32_t kSaveOverChangeText = 61750;
constexpr uint32_t kSaveOverChangeAndLettersText = 61751;
constexpr uint32_t kChangedOnDiskText = 61752;
constexpr uint32_t kSaveAsOrReplaceText = 61754;
constexpr uint32_t kSaveAsLabel = 61707;
constexpr uint32_t kReplaceLabel = 61708;

}  // namespace

SaveOverAnswer askBeforeSavingOver(wxWindow* owner, const PathString& path, bool changedOnDisk,
                                   const LostLetters* lostLetters) {
  const auto text = [](uint32_t id) { return TextBuffer::loadedString(id); };
  // A change on disk is said first; what saving loses follows, then what each answer does.
  const std::string format =
      !changedOnDisk ? text(kSaveOverLostLettersText)
                     : text(kChangedOnDiskText) + " " +
                           text(lostLetters ? kSaveOverChangeAndLettersText : kSaveOverChangeText) + " " +
                           text(kSaveAsOrReplaceText);
  const std::vector<std::string> names = {path.str(), lostLetters ? lostLetters->count() : std::string(),
                                          lostLetters ? lostLetters->namedLetters() : std::string()};
  switch (questionWithText(owner, MB_ICONEXCLAMATION | MB_DEFBUTTON1, kWarningCaption,
                           textWithNames(format, names), kSaveAsLabel, kReplaceLabel)) {
    case IDYES:
      return SaveOverAnswer::kSaveAs;
    case IDNO:
      return SaveOverAnswer::kReplace;
    default:
      return SaveOverAnswer::kCancel;
  }
}

}  // namespace quillora
