#pragma once
#include <string>
#include <vector>

#include "foundation/ui/ComboBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/FontFamilyEntry.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/StaticText.h"

namespace quillora {

class Font;

// The program's own font dialog: Font, Style, Script and Size boxes with OK and Cancel,
// built in code. OK writes the chosen face, style and size into the font.
class FontDialog : public Dialog {
 public:
  // Four-character codes of the items.
  static constexpr int kFontLabelId = 0x73466E74;    // 'sFnt'
  static constexpr int kFontBoxId = 0x6D466E74;      // 'mFnt'
  static constexpr int kStyleLabelId = 0x73537479;   // 'sSty'
  static constexpr int kStyleListId = 0x6D537479;    // 'mSty'
  static constexpr int kScriptLabelId = 0x73536372;  // 'sScr'
  static constexpr int kScriptListId = 0x6D536372;   // 'mScr'
  static constexpr int kSizeLabelId = 0x7353697A;    // 'sSiz'
  static constexpr int kSizeBoxId = 0x6D53697A;      // 'mSiz'
  // Window style: popup, caption, system menu, sizing frame, centred, modal frame.
  static constexpr uint32_t kWindowStyle = 0xD0CC0880;
  // An empty or non-positive size becomes this.
  static constexpr int kDefaultSize = 12;

  // Style list rows.
  enum StyleRow { kRegular = 0, kItalic = 1, kBold = 2, kBoldItalic = 3 };

  // The font is edited in place; it must outlive the dialog.
  explicit FontDialog(Font& font) : font_(font) {}

  // 1 (OK, the font changed) or 2 (Cancel); -1 when the dialog can't be made.
  int run(wxWindow* owner);

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

  const std::vector<FontFamilyEntry>& families() const { return families_; }
  ComboBox& fontBox() { return fontBox_; }
  DropDownList& styleList() { return styleList_; }
  DropDownList& scriptList() { return scriptList_; }
  ComboBox& sizeBox() { return sizeBox_; }

 private:
  void fillScriptList();
  void showFont();
  void apply();
  static std::string boxText(ComboBox& box);

  Font& font_;
  std::vector<FontFamilyEntry> families_;
  StaticText fontLabel_, styleLabel_, scriptLabel_, sizeLabel_;
  ComboBox fontBox_;
  DropDownList styleList_;
  DropDownList scriptList_;
  ComboBox sizeBox_;
  PushButton ok_, cancel_;
  // What the boxes showed of the font: what is left so is not taken from them.
  std::string shownFace_;
  std::string shownSize_;
  int shownStyle_ = kRegular;
};

}  // namespace quillora
