/*
 * Puts one set of list operations over two toolkit windows, the editable wxComboBox and the
 * pick-only wxChoice. The item calls reach either through a shared lookup and do nothing when the
 * window is missing or of another kind. Heights go through the combo helpers, which keep the open
 * list's height apart from the closed box's.
 */
#include "foundation/ui/ComboBox.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include "foundation/ui/DialogItems.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// The casts also give null for a null window, so callers pass window() unchecked.
wxItemContainer* itemsOf(wxWindow* window) {
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo;
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice;
  return nullptr;
}

}  // namespace

bool ComboBox::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* combo = new wxComboBox;
  if (!combo->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect),
                     wxSize(rect.width(), -1), 0, nullptr, wxCB_DROPDOWN))
    return failCreate(combo);
  if (!finishCreate(parent, id, combo)) return false;
  setComboDroppedHeight(combo, rect.height());
  // Measured after finishCreate has set the font; rect.height() went to the open list instead.
  combo->SetSize(rect.width(), comboClosedHeight(combo));
  return true;
}

bool ComboBox::resetContent() {
  if (auto* combo = dynamic_cast<wxComboBox*>(window())) {
    combo->Clear();
    combo->ChangeValue(wxString());
  } else if (wxItemContainer* items = itemsOf(window())) {
    items->Clear();
  }
  return true;
}

int ComboBox::getCount() const {
  wxItemContainer* items = itemsOf(window());
  return items ? static_cast<int>(items->GetCount()) : 0;
}

bool ComboBox::setCurSel(int index) {
  wxItemContainer* items = itemsOf(window());
  if (!items) return true;
  // With 3 rows, index 3 or -5 becomes wxNOT_FOUND (-1), which deselects.
  if (index < 0 || index >= static_cast<int>(items->GetCount())) index = wxNOT_FOUND;
  items->SetSelection(index);
  return true;
}

int ComboBox::getCurSel() const {
  wxItemContainer* items = itemsOf(window());
  return items ? items->GetSelection() : -1;
}

bool ComboBox::setDropHeight(int height) {
  if (window()) setComboDroppedHeight(window(), height);
  return true;
}

int ComboBox::droppedHeight() const {
  return comboDroppedHeight(window());
}

}  // namespace quillora
