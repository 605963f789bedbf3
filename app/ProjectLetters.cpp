/*
 * Shows the boxes about a project file's code page, going by what the XmlReader found in it. The
 * first function refuses a file and reports that to its caller; the second only informs, and the
 * file stays open to use.
 */
#include "app/ProjectLetters.h"

#include "foundation/ui/MessageBox.h"
#include "foundation/util/CodePage.h"
#include "foundation/util/CodePageName.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/xml/XmlReader.h"

namespace quillora {

namespace {

constexpr uint32_t kProjectRefusedCaption = 61403;
constexpr uint32_t kUnnamedCodePageCaption = 61411;
constexpr uint32_t kUnknownCodePageText = 61770;
// This text and the next are shown as one message, joined by a space.
constexpr uint32_t kReadWithoutCodePageText = 61771;
constexpr uint32_t kReadInOtherLettersText = 61772;

}  // namespace

bool refusedForItsCodePage(wxWindow* owner, const XmlReader& reader, const PathString& file) {
  // A file that names no code page passes here too; that case belongs to
  // tellReadWithoutCodePage().
  if (reader.codePageNaming() != XmlReader::CodePageNaming::kUnknown) return false;
  messageBoxNamingTexts(owner, MB_OK | MB_ICONERROR, kProjectRefusedCaption, kUnknownCodePageText,
                        {file.str(), reader.namedCodePageText()});
  return true;
}

void tellReadWithoutCodePage(wxWindow* owner, const XmlReader& reader, const PathString& file,
                             std::span<const std::string_view> fileNameAttributes) {
  // Earlier versions wrote Western: read as Western, such a file is what it always was.
  if (reader.namesCodePage() || codePage().number() == CodePage::western().number() ||
      !reader.holdsLettersAboveAscii(fileNameAttributes))
    return;
  // The sentences are joined before the names go in, so the file and the code page are named once
  // for the whole message.
  const std::string text = textWithNames(TextBuffer::loadedString(kReadWithoutCodePageText) + " " +
                                             TextBuffer::loadedString(kReadInOtherLettersText),
                                         {file.str(), codePageName(codePage())});
  messageBoxWithText(owner, MB_OK | MB_ICONEXCLAMATION, kUnnamedCodePageCaption, text);
}

}  // namespace quillora
