/*
 * Builds a native static box between beginCreate, which must first supply the parent window, and
 * finishCreate or failCreate; a null caption becomes an empty title.
 */
#include "foundation/ui/GroupBox.h"

#include <wx/statbox.h>

#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

bool GroupBox::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* box = new wxStaticBox;
  if (!box->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect), size(rect)))
    return failCreate(box);
  return finishCreate(parent, id, box);
}

}  // namespace quillora
