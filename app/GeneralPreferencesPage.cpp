/*
 * Fills the controls of the General page and carries their values from a Preferences object and
 * back. The lists work by position: onInitDialog adds their entries in the order of the counts and
 * tables here, load turns a stored value into a position, and save turns the position back into a
 * value. The entries therefore have to be in place before load selects among them, and a change to
 * a table's order has to be matched in the list it describes.
 */
#include "app/GeneralPreferencesPage.h"

#include <algorithm>
#include <string>

#include "app/Preferences.h"
#include "foundation/util/CodePageName.h"
#include "foundation/util/LanguageCodePage.h"
#include "foundation/util/TextBuffer.h"

namespace quillora {

namespace {

// The FLA combo's entries and the format version each stands for.
constexpr int kFlaVersions[] = {5, 7};

// The entries of "Letters of:": the code page each stands for, 0 for the desktop's
// language's.
constexpr int32_t kLettersChoices[] = {0, 1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 874};
constexpr uint32_t kDesktopLanguageText = 61790;

}  // namespace

bool GeneralPreferencesPage::onInitDialog() {
  attachControl(kRecentCountId, recentCount_);
  attachControl(kDefaultFontId, defaultFont_);
  attachControl(kSystemFontChooserId, systemFontChooser_);
  attachControl(kFlaVersionId, flaVersion_);
  // Counting from 0 without gaps makes an entry's position equal to its count, which lets load and
  // save use the selection as the number itself.
  for (int count = 0; count <= kMaximumRecentProjects; ++count)
    recentCount_.addString(std::to_string(count).c_str());
  // Same order as kFlaVersions: position 0 saves format 5, position 1 saves format 7.
  flaVersion_.addString("5/MX/MX2004");
  flaVersion_.addString("MX2004/8");
  attachControl(kLettersOfId, lettersOf_);
  for (const int32_t codePage : kLettersChoices) {
    // Which letters the desktop's language has, so that the person sees what they get.
    const std::string name = codePage == 0
                                 ? TextBuffer::loadedString(kDesktopLanguageText) + " (" +
                                       codePageName(codePageOfLocale(characterLocaleName())) + ")"
                                 : codePageName(*CodePage::byNumber(static_cast<uint16_t>(codePage)));
    lettersOf_.addString(name.c_str());
  }
  return true;
}

void GeneralPreferencesPage::load(const Preferences& preferences) {
  // Clamped to the entries that exist: a stored maximum of 25 selects the entry 10.
  recentCount_.setCurSel(std::clamp<int32_t>(preferences.recentProjects.maximum(), 0, kMaximumRecentProjects));
  defaultFont_.setFont(preferences.defaultFont, true);
  systemFontChooser_.setChecked(preferences.useSystemFontChooser, true);
  // Every stored version other than 7 selects the first entry.
  flaVersion_.setCurSel(preferences.flaFormatVersion == 7 ? 1 : 0);
  // A code page that is not in the table leaves position 0, the desktop's language; 1251, for
  // example, gives position 3.
  int letters = 0;
  for (size_t i = 0; i < std::size(kLettersChoices); ++i) {
    if (kLettersChoices[i] == preferences.lettersCodePage) letters = static_cast<int>(i);
  }
  lettersOf_.setCurSel(letters);
}

void GeneralPreferencesPage::save(Preferences& preferences) const {
  const int count = recentCount_.getCurSel();
  // A negative position means nothing is selected, and the stored maximum then stays as it was.
  if (count >= 0) preferences.recentProjects.setMaximum(count);
  preferences.defaultFont.copyFrom(defaultFont_.font());
  preferences.useSystemFontChooser = systemFontChooser_.isChecked();
  const int fla = flaVersion_.getCurSel();
  // The position indexes the table, so it is checked at both ends first; outside them the
  // preference keeps its value.
  if (fla >= 0 && fla < static_cast<int>(std::size(kFlaVersions))) preferences.flaFormatVersion = kFlaVersions[fla];
  const int letters = lettersOf_.getCurSel();
  if (letters >= 0 && letters < static_cast<int>(std::size(kLettersChoices)))
    preferences.lettersCodePage = kLettersChoices[letters];
}

}  // namespace quillora
