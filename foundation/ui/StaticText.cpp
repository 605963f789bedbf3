/*
 * Builds a label through the base class's steps: beginCreate supplies the parent window, then
 * finishCreate takes the label, or failCreate does when the toolkit refuses it.
 */
#include "foundation/ui/StaticText.h"

#include <wx/stattext.h>

#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

bool StaticText::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  // Constructed empty and created separately, so a failed Create shows in its result and the
  // object can go to failCreate.
  auto* label = new wxStaticText;
  // The label keeps the rectangle it was given whatever its text.
  if (!label->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect), size(rect),
                     wxST_NO_AUTORESIZE))
    return failCreate(label);
  return finishCreate(parent, id, label);
}

bool StaticText::createFromStringId(Dialog* parent, int id, const Rect& rect, uint32_t stringId) {
  const TextBuffer caption(stringId);
  return create(parent, id, rect, caption.text() ? caption.text() : "");
}

}  // namespace quillora
