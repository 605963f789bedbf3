#pragma once
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/FontButton.h"

namespace quillora {

class Preferences;

// The General page of the preferences (template 229): the size of the recent-projects
// list, the default font of new text items, the font chooser, the FLA format and the code
// page of the letters of texts.
class GeneralPreferencesPage : public Dialog {
 public:
  static constexpr int kTemplateId = 229;
  static constexpr int kRecentCountId = 1073;
  static constexpr int kDefaultFontId = 1138;
  static constexpr int kSystemFontChooserId = 1177;
  static constexpr int kFlaVersionId = 1195;
  static constexpr int kLettersOfId = 1198;
  static constexpr int kMaximumRecentProjects = 10;

  bool onInitDialog() override;

  void load(const Preferences& preferences);
  void save(Preferences& preferences) const;

  DropDownList& recentCount() { return recentCount_; }
  FontButton& defaultFont() { return defaultFont_; }
  CheckBox& systemFontChooser() { return systemFontChooser_; }
  DropDownList& flaVersion() { return flaVersion_; }
  DropDownList& lettersOf() { return lettersOf_; }

 private:
  DropDownList recentCount_;
  FontButton defaultFont_;
  CheckBox systemFontChooser_;
  DropDownList flaVersion_;
  DropDownList lettersOf_;
};

}  // namespace quillora
