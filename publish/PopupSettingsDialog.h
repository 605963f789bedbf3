#pragma once
#include <array>
#include <functional>

#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/EditField.h"

namespace quillora {

class PopupSettings;

// The modal "Pop-Up Settings" dialog (template 264) over one action's pop-up window
// settings: size, position and the window's bars. OK stores the controls into the
// record, Cancel leaves it as it was. Numbers are taken as typed: the leading digits,
// 0 for none, held at the 32-bit limits.
class PopupSettingsDialog : public Dialog {
 public:
  static constexpr int kTemplateId = 264;
  static constexpr int kWidthId = 1194;
  static constexpr int kXId = 1195;
  static constexpr int kHeightId = 1196;
  static constexpr int kYId = 1197;
  static constexpr int kResizableId = 1179;
  static constexpr int kScrollbarId = 1180;
  static constexpr int kToolbarId = 1181;
  static constexpr int kDirectoryId = 1182;
  static constexpr int kStatusId = 1183;
  static constexpr int kLocationId = 1184;
  static constexpr int kMenubarId = 1185;

  explicit PopupSettingsDialog(PopupSettings& settings);
  ~PopupSettingsDialog() override;

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

  // By control id.
  EditField& field(int id);
  CheckBox& check(int id);

  // Asked on OK when the controls hold settings other than the record's: false keeps the
  // dialog open (the check has told the user why). Without it everything is taken.
  std::function<bool(const PopupSettings&)> accepts;

 private:
  // The settings as the controls hold them.
  PopupSettings typed() const;

  PopupSettings* settings_;
  std::array<EditField, 4> numbers_;  // width, x, height, y: ids 1194-1197
  std::array<CheckBox, 7> flags_;     // ids 1179-1185
};

}  // namespace quillora
