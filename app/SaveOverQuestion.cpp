/*
 * Joins stored sentences into one question and turns the button pressed into a SaveOverAnswer. The
 * places of the joined format are filled from a list built beside it, so a sentence added to the
 * format needs its names added to the list in the same order.
 */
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
constexpr uint32_t kSaveAsOrReplaceText = 61754;
constexpr uint32_t kSaveIntoAnotherFileText = 61756;
constexpr uint32_t kSaveAsLabel = 61707;
constexpr uint32_t kReplaceLabel = 61708;

}  // namespace

SaveOverAnswer askBeforeSavingOver(wxWindow* owner, const PathString& path, const ProjectOnDisk::Note& change,
                                   const LostLetters* lostLetters) {
  const auto text = [](uint32_t id) { return TextBuffer::loadedString(id); };
  // A change on disk is said first; what saving loses follows, then what each answer does.
  const uint32_t loses = lostLetters        ? kSaveOverChangeAndLettersText
                         : change.elsewhere ? kSaveIntoAnotherFileText
                                            : kSaveOverChangeText;
  // With no change on disk textId is 0: the lost letters are the whole message and the path is its
  // first name.
  std::string format =
      change.textId == 0 ? text(kSaveOverLostLettersText) : text(change.textId) + " " + text(loses);
  std::vector<std::string> names = change.textId == 0 ? std::vector<std::string>{path.str()} : change.names;
  if (lostLetters) {
    // The effects the save renames, as a name of their own: an effect's name may hold "%s".
    format += "%s";
    // The count and the letters belong to the sentence chosen above, the third name to the "%s"
    // just added. When no effect is renamed that name is empty and the place disappears.
    const std::string& renamed = lostLetters->renamedEffects();
    names.insert(names.end(), {lostLetters->count(), lostLetters->namedLetters(),
                               renamed.empty() ? std::string() : " " + renamed});
  }
  format += ' ';
  format += text(kSaveAsOrReplaceText);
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
