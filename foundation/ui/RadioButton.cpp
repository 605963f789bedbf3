/*
 * Wraps a wxRadioButton that can be off by itself. A radio group keeps one button on, so each
 * button gets a group of its own with a hidden partner, which takes the mark when the visible one
 * is cleared. The partner is a second window of the same parent, not a child of the button, so it
 * is destroyed explicitly.
 */
#include "foundation/ui/RadioButton.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

#include "foundation/ui/DialogFit.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/util/IconResource.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

RadioButton::RadioButton() = default;

RadioButton::~RadioButton() {
  if (partner_) partner_->Destroy();
  destroyIconHandle(icon_);
}

bool RadioButton::destroy() {
  // The partner goes only when this object owns its window, and before that window does.
  if (ownsWindow() && partner_) partner_->Destroy();
  return Control::destroy();
}

bool RadioButton::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* button = new wxRadioButton;
  if (!button->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect),
                      size(rect), wxRB_GROUP))
    return failCreate(button);
  // Created right after the button, the partner joins its group and nothing else does:
  // the next button built in code starts a group of its own.
  auto* partner = new wxRadioButton(parentWindow, wxID_ANY, wxString(), position(rect), wxSize(1, 1));
  partner->Hide();
  // Gives the partner the mark, so that the visible button starts unchecked.
  partner->SetValue(true);
  partner_ = partner;
  finishCreate(parent, id, button);
  growToToolkitMinimum(button);
  return true;
}

bool RadioButton::setChecked(bool checked, bool update) {
  if (auto* button = dynamic_cast<wxRadioButton*>(window())) {
    auto* partner = dynamic_cast<wxRadioButton*>(partner_.get());
    // Turning the partner on is what turns the button off; the button's own value is set for
    // checking it, or when there is no partner.
    if (!checked && partner)
      partner->SetValue(true);
    else
      button->SetValue(checked);
  }
  if (update) Control::update();
  return true;
}

bool RadioButton::isChecked() const {
  auto* button = dynamic_cast<wxRadioButton*>(window());
  return button && button->GetValue();
}

bool RadioButton::setIcon(int iconId) {
  std::unique_ptr<wxIcon> icon;
  if (!window() || !loadIconResource(iconId, icon) || !icon || !icon->IsOk()) return false;
  wxBitmap bitmap;
  bitmap.CopyFromIcon(*icon);
  if (bitmap.GetWidth() != kIconSize || bitmap.GetHeight() != kIconSize) {
    bitmap = wxBitmap(bitmap.ConvertToImage().Scale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
  }
  if (!setButtonImage(window(), bitmap)) return false;
  destroyIconHandle(icon_);
  icon_ = std::move(icon);
  return true;
}

}  // namespace quillora
