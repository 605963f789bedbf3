#include "app/GeneralPreferencesPage.h"

#include <algorithm>
#include <string>

#include "app/Preferences.h"
#include "foundation/util/LanguageCodePage.h"
#include "foundation/util/StringTable.h"

namespace quillora {

namespace {

// The FLA combo's entries and the format version each stands for.
constexpr int kFlaVersions[] = {5, 7};

// The entries of "Letters of:": the code page each stands for (0: the desktop's language's)
// and its name in the string table.
struct LettersChoice {
  int32_t codePage;
  uint32_t nameId;
};
constexpr LettersChoice kLettersChoices[] = {
    {0, 61790},    {1252, 61791}, {1250, 61792}, {1251, 61793}, {1253, 61794}, {1254, 61795},
    {1255, 61796}, {1256, 61797}, {1257, 61798}, {1258, 61799}, {874, 61800},
};

std::string choiceName(int32_t codePage) {
  for (const LettersChoice& choice : kLettersChoices) {
    if (choice.codePage == codePage) return std::string(findString(choice.nameId).value_or(""));
  }
  return {};
}

}  // namespace

bool GeneralPreferencesPage::onInitDialog() {
  attachControl(kRecentCountId, recentCount_);
  attachControl(kDefaultFontId, defaultFont_);
  attachControl(kSystemFontChooserId, systemFontChooser_);
  attachControl(kFlaVersionId, flaVersion_);
  for (int count = 0; count <= kMaximumRecentProjects; ++count)
    recentCount_.addString(std::to_string(count).c_str());
  flaVersion_.addString("5/MX/MX2004");
  flaVersion_.addString("MX2004/8");
  attachControl(kLettersOfId, lettersOf_);
  for (const LettersChoice& choice : kLettersChoices) {
    std::string name = choiceName(choice.codePage);
    // Which letters the desktop's language has, so that the person sees what they get.
    if (choice.codePage == 0) name += " (" + choiceName(codePageOfLocale(characterLocaleName()).number()) + ")";
    lettersOf_.addString(name.c_str());
  }
  return true;
}

void GeneralPreferencesPage::load(const Preferences& preferences) {
  recentCount_.setCurSel(std::clamp<int32_t>(preferences.recentProjects.maximum(), 0, kMaximumRecentProjects));
  defaultFont_.setFont(preferences.defaultFont, true);
  systemFontChooser_.setChecked(preferences.useSystemFontChooser, true);
  flaVersion_.setCurSel(preferences.flaFormatVersion == 7 ? 1 : 0);
  int letters = 0;
  for (size_t i = 0; i < std::size(kLettersChoices); ++i) {
    if (kLettersChoices[i].codePage == preferences.lettersCodePage) letters = static_cast<int>(i);
  }
  lettersOf_.setCurSel(letters);
}

void GeneralPreferencesPage::save(Preferences& preferences) const {
  const int count = recentCount_.getCurSel();
  if (count >= 0) preferences.recentProjects.setMaximum(count);
  preferences.defaultFont.copyFrom(defaultFont_.font());
  preferences.useSystemFontChooser = systemFontChooser_.isChecked();
  const int fla = flaVersion_.getCurSel();
  if (fla >= 0 && fla < static_cast<int>(std::size(kFlaVersions))) preferences.flaFormatVersion = kFlaVersions[fla];
  const int letters = lettersOf_.getCurSel();
  if (letters >= 0 && letters < static_cast<int>(std::size(kLettersChoices)))
    preferences.lettersCodePage = kLettersChoices[letters].codePage;
}

}  // namespace quillora
