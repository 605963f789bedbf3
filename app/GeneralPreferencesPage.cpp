#include "app/GeneralPreferencesPage.h"

#include <algorithm>
#include <string>

#include "app/Preferences.h"

namespace quillora {

namespace {

// The FLA combo's entries and the format version each stands for.
constexpr int kFlaVersions[] = {5, 7};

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
  return true;
}

void GeneralPreferencesPage::load(const Preferences& preferences) {
  recentCount_.setCurSel(std::clamp<int32_t>(preferences.recentProjects.maximum(), 0, kMaximumRecentProjects));
  defaultFont_.setFont(preferences.defaultFont, true);
  systemFontChooser_.setChecked(preferences.useSystemFontChooser, true);
  flaVersion_.setCurSel(preferences.flaFormatVersion == 7 ? 1 : 0);
}

void GeneralPreferencesPage::save(Preferences& preferences) const {
  const int count = recentCount_.getCurSel();
  if (count >= 0) preferences.recentProjects.setMaximum(count);
  preferences.defaultFont.copyFrom(defaultFont_.font());
  preferences.useSystemFontChooser = systemFontChooser_.isChecked();
  const int fla = flaVersion_.getCurSel();
  if (fla >= 0 && fla < static_cast<int>(std::size(kFlaVersions))) preferences.flaFormatVersion = kFlaVersions[fla];
}

}  // namespace quillora
