#pragma once
#include <array>

#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/ui/TabControl.h"
#include "foundation/util/PathString.h"

namespace quillora {

class PublishSettings;

// The Formats page: output folder, the formats and their file names.
class PublishFormatsPage : public Dialog {
 public:
  explicit PublishFormatsPage(PublishSettings& settings) : settings_(settings) {}

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  void load();
  // False, with the error box shown, when a ticked format has no file name.
  bool validate();
  void store();

  const PathString& folder() const { return folder_; }

 private:
  // A name edit is usable when its format is ticked and the names are not derived.
  void updateEnabling();

  PublishSettings& settings_;
  PathString folder_;
  StaticText folderLabel_;
  std::array<CheckBox, 5> formats_;
  std::array<EditField, 5> names_;
  CheckBox useDefaultNames_;
};

// The HTML page: the page's settings.
class PublishHtmlPage : public Dialog {
 public:
  explicit PublishHtmlPage(PublishSettings& settings) : settings_(settings) {}

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  void load();
  void store();

 private:
  // Match Movie shows the movie's size in disabled edits; the unit follows the choice.
  void updateDimensions();

  PublishSettings& settings_;
  DropDownList dimensions_, quality_, windowMode_, htmlAlign_, scale_, flashAlign_;
  EditField width_, height_;
  StaticText unit_;
  ColorButton background_;
  CheckBox paused_, loop_, displayMenu_, deviceFont_;
  int movieWidth_ = 0;
  int movieHeight_ = 0;
};

// The QuickTime page.
class PublishQuickTimePage : public Dialog {
 public:
  explicit PublishQuickTimePage(PublishSettings& settings) : settings_(settings) {}

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  void load();
  // False, with the error box shown and the field focused, when a size that does not
  // match the movie is outside what a movie can have.
  bool validate();
  void store();

 private:
  void updateDimensions();

  PublishSettings& settings_;
  EditField width_, height_;
  DropDownList alpha_, controller_;
  CheckBox matchMovie_, loop_, paused_, flatten_, uncompressedVideo_;
  int swfWidth_ = 0;
  int swfHeight_ = 0;
};

// The Projectors page: the player's options of each projector.
class PublishProjectorsPage : public Dialog {
 public:
  explicit PublishProjectorsPage(PublishSettings& settings) : settings_(settings) {}

  bool onInitDialog() override;
  void load();
  void store();

 private:
  PublishSettings& settings_;
  CheckBox macFullscreen_, macAllowScale_, macShowMenu_;
  CheckBox winFullscreen_, winAllowScale_, winShowMenu_;
};

// Edits the publish settings of the open project on four tabs. OK stores and closes,
// Publish stores and publishes with the dialog left open, Cancel closes.
class PublishSettingsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = 228;
  static constexpr int kTabsId = 1078;
  static constexpr int kPublishId = 1077;
  static constexpr int kOkId = 1079;
  static constexpr int kCancelId = 1080;

  explicit PublishSettingsDialog(PublishSettings& settings);
  ~PublishSettingsDialog() override;

  bool onInitDialog() override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  // Validates the Formats page, then stores every page; false (nothing stored) when the
  // Formats page is not valid.
  bool apply();

  TabControl& tabs() { return tabs_; }
  PublishFormatsPage& formatsPage() { return formats_; }
  PublishHtmlPage& htmlPage() { return html_; }
  PublishQuickTimePage& quickTimePage() { return quickTime_; }
  PublishProjectorsPage& projectorsPage() { return projectors_; }

 private:
  PublishSettings& settings_;
  TabControl tabs_;
  PublishFormatsPage formats_;
  PublishHtmlPage html_;
  PublishQuickTimePage quickTime_;
  PublishProjectorsPage projectors_;
};

}  // namespace quillora
