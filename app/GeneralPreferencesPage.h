#pragma once
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/FontButton.h"

namespace quillora {

class Preferences;

// The General page of the preferences (template 229): the size of the recent-projects
// list, the default font of new text items, the font chooser and the FLA format.
class GeneralPreferencesPage : public Dialog {
 public:
  static constexpr int kTemplateId = 229;
  static constexpr int kRecentCountId = 1073;
  static constexpr int kDefaultFontId = 1138;
  static constexpr int kSystemFontChooserId = 1177;
  static constexpr int kFlaVersionId = 1195;
  static constexpr int kMaximumRecentProjects = 10;

  bool onInitDialog() override;

  void load(const Preferences& preferences);
  void save(Preferences& preferences) const;

  DropDownList& recentCount() { return recentCount_; }
  FontButton& defaultFont() { return defaultFont_; }
  CheckBox& systemFontChooser() { return systemFontChooser_; }
  DropDownList& flaVersion() { return flaVersion_; }

 private:
  DropDownList recentCount_;
  FontButton defaultFont_;
  CheckBox systemFontChooser_;
  DropDownList flaVersion_;
};

}  // namespace quillora
