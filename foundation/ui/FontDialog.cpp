#include "foundation/ui/FontDialog.h"

#include <wx/ctrlsub.h>

#include <algorithm>
#include <cstring>

#include "foundation/ui/Font.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr const char* kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};

// Rows of an editable combo box are added through the toolkit's list: the box's own
// operations only select and clear.
void appendRow(ComboBox& box, const std::string& text) {
  if (auto* items = dynamic_cast<wxItemContainer*>(box.window())) items->Append(toWxString(text));
}

}  // namespace

int FontDialog::run(wxWindow* owner) {
  return runModalSized(AppModule::instance(), Rect{0, 0, 400, 200}, owner, kWindowStyle, 0);
}

bool FontDialog::onInitDialog() {
  setTitle("Font");

  families_.clear();
  for (const EnumeratedFont& font : enumerateInstalledFonts()) addEnumeratedFont(families_, font);

  // Columns 8 pixels apart; labels 20 high, boxes 16, buttons 23; the Script label 20
  // below the Style list.
  fontLabel_.create(this, kFontLabelId, Rect{10, 10, 140, 30}, "Font");
  fontBox_.create(this, kFontBoxId, Rect{10, 30, 140, 46}, "");
  fontBox_.setDropHeight(400);
  styleLabel_.create(this, kStyleLabelId, Rect{148, 10, 238, 30}, "Style");
  styleList_.create(this, kStyleListId, Rect{148, 30, 238, 46}, "", 100);
  scriptLabel_.create(this, kScriptLabelId, Rect{148, 66, 238, 86}, "Script");
  scriptList_.create(this, kScriptListId, Rect{148, 86, 238, 102}, "", 100);
  scriptList_.setDropHeight(150);
  sizeLabel_.create(this, kSizeLabelId, Rect{246, 10, 296, 30}, "Size");
  sizeBox_.create(this, kSizeBoxId, Rect{246, 30, 296, 46}, "");
  sizeBox_.setDropHeight(200);
  ok_.create(this, IDOK, Rect{304, 10, 384, 33}, "OK");
  cancel_.create(this, IDCANCEL, Rect{304, 41, 384, 64}, "Cancel");

  for (const FontFamilyEntry& family : families_) appendRow(fontBox_, family.name);
  fontBox_.setCurSel(0);
  for (const char* style : kStyles) styleList_.addString(style);
  styleList_.setCurSel(0);
  for (const char* size : kSizes) appendRow(sizeBox_, size);
  sizeBox_.setCurSel(0);

  fillScriptList();
  showFont();
  return true;
}

void FontDialog::fillScriptList() {
  const int selected = fontBox_.getCurSel();
  if (selected < 0 || selected >= static_cast<int>(families_.size())) return;
  scriptList_.resetContent();
  for (const FontScriptEntry& script : families_[selected].scripts)
    scriptList_.addString(script.scriptName.c_str());
  scriptList_.setCurSel(0);
}

void FontDialog::showFont() {
  sizeBox_.setInt(font_.getSize(), true);
  const bool bold = font_.isBold();
  const bool italic = font_.isItalic();
  styleList_.setCurSel(bold && italic ? kBoldItalic : bold ? kBold : italic ? kItalic : kRegular);

  shownStyle_ = styleList_.getCurSel();
  shownSize_ = boxText(sizeBox_);

  const std::string face = font_.getFaceName();
  shownFace_ = face;
  for (size_t i = 0; i < families_.size(); ++i) {
    if (families_[i].name == face) {
      fontBox_.setCurSel(static_cast<int>(i));
      fillScriptList();
      return;
    }
  }
  fontBox_.setCurSel(-1);
  fontBox_.setText(face.c_str(), true);
}

std::string FontDialog::boxText(ComboBox& box) {
  char text[256];
  box.getText(text, sizeof text);
  return text;
}

bool FontDialog::onCommand(int controlId, const WindowMessage& message) {
  const auto from = reinterpret_cast<wxWindow*>(message.lParam);
  if (from && from == fontBox_.window()) {
    if (hiWord(message.wParam) != CBN_SELCHANGE) return false;
    fillScriptList();
    return true;
  }
  if (controlId == IDOK && from == ok_.window()) {
    apply();
    endDialog(IDOK);
    return true;
  }
  if (controlId == IDCANCEL) {  // the button, Escape or the close box
    endDialog(IDCANCEL);
    return true;
  }
  return false;
}

void FontDialog::apply() {
  // Only what the person changed goes into the font: a face, style or size left as the
  // dialog showed it keeps the font's own.
  LogFont description = font_.logFont();
  const std::string face = boxText(fontBox_);  // a typed face is taken as it is
  const bool faceChanged = face != shownFace_;
  if (faceChanged) {
    // The description holds 31 characters of a face name; a longer typed one is cut.
    const size_t length = std::min(face.size(), static_cast<size_t>(LogFont::kFaceNameSize - 1));
    description.faceName.fill('\0');
    std::memcpy(description.faceName.data(), face.data(), length);
  }
  const int style = styleList_.getCurSel();
  const bool styleChanged = style != shownStyle_;
  if (styleChanged) {
    description.italic = style == kItalic || style == kBoldItalic ? 1 : 0;
    description.weight = style == kBold || style == kBoldItalic ? 700 : 0;  // Regular: weight 0
  }
  if (faceChanged || styleChanged) font_.setLogFont(description);
  if (boxText(sizeBox_) != shownSize_) {
    int size = sizeBox_.getInt();
    if (size <= 0) size = kDefaultSize;
    font_.setSize(size);
  }
}

}  // namespace quillora
