/*
 * Builds a wxButton for the dialog and puts an icon on it on request, holding that icon in icon_
 * until another replaces it or the button goes.
 */
#include "foundation/ui/PushButton.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "foundation/ui/GtkSupport.h"
#include "foundation/util/IconResource.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

PushButton::PushButton() = default;

PushButton::~PushButton() {
  destroyIconHandle(icon_);
}

bool PushButton::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* button = new wxButton;
  if (!button->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect),
                      size(rect)))
    return failCreate(button);
  return finishCreate(parent, id, button);
}

bool PushButton::setIcon(int iconId) {
  constexpr int kIconSize = 16;
  std::unique_ptr<wxIcon> icon;
  if (!window() || !loadIconResource(iconId, icon) || !icon || !icon->IsOk()) return false;
  wxBitmap bitmap;
  bitmap.CopyFromIcon(*icon);
  // A 32 x 32 icon is scaled down; one that is 16 x 16 already skips the detour through wxImage.
  if (bitmap.GetWidth() != kIconSize || bitmap.GetHeight() != kIconSize)
    bitmap = wxBitmap(bitmap.ConvertToImage().Scale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
  if (!setButtonImage(window(), bitmap)) return false;
  // The old icon goes only after the new image is on, so a failure above leaves icon_ untouched.
  destroyIconHandle(icon_);
  icon_ = std::move(icon);
  return true;
}

}  // namespace quillora
