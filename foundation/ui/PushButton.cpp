#include "foundation/ui/PushButton.h"

#include <wx/button.h>
#include <wx/icon.h>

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

}  // namespace quillora
