/*
 * Builds a drop-down list on wxChoice, fills it and reads its selection. The row functions reach
 * the toolkit through itemsOf, so they serve a wxChoice and a wxComboBox alike, and they report -1
 * when the window is neither.
 */
#include "foundation/ui/DropDownList.h"

#include <wx/choice.h>
#include <wx/combobox.h>

#include <cstring>
#include <string>

#include "foundation/ui/DialogItems.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

wxItemContainer* itemsOf(wxWindow* window) {
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) return combo;
  if (auto* choice = dynamic_cast<wxChoice*>(window)) return choice;
  return nullptr;
}

}  // namespace

DropDownList::~DropDownList() {
  destroy();
}

bool DropDownList::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  return Control::create(parent, id, rect, caption);
}

bool DropDownList::create(Dialog* parent, int id, const Rect& rect, const char*, int dropHeight) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* choice = new wxChoice;
  if (!choice->Create(parentWindow, toWxId(id), position(rect), wxSize(rect.width(), -1)))
    return failCreate(choice);
  if (!finishCreate(parent, id, choice)) return false;
  // The recorded height is the box plus its list: a rectangle 20 high with a dropHeight of 100
  // records 120, while the box itself takes its closed height.
  setComboDroppedHeight(choice, rect.height() + dropHeight);
  choice->SetSize(rect.width(), comboClosedHeight(choice));
  return true;
}

int DropDownList::addString(const char* text) {
  wxItemContainer* items = itemsOf(window());
  int result = -1;
  // Append returns the new row's index; a null text or a missing control leaves -1, which is
  // stored as the last result too.
  if (items && text) result = items->Append(toWxString(text));
  setLastResult(result);
  return result;
}

int DropDownList::addSeparator() {
  return addString(kSeparator);
}

int DropDownList::addStringFromResource(uint32_t stringId) {
  const TextBuffer text(stringId);
  return addString(text.text() ? text.text() : "");
}

int DropDownList::findStringExact(const char* text) const {
  wxItemContainer* items = itemsOf(window());
  if (!items || !text) return -1;
  const wxString wanted = toWxString(text);
  for (unsigned i = 0; i < items->GetCount(); ++i) {
    // The whole row must match, but case is ignored: "bold" finds "Bold".
    if (items->GetString(i).IsSameAs(wanted, false)) return static_cast<int>(i);
  }
  return -1;
}

int DropDownList::getSelection(char* buffer, int bufferSize) const {
  wxItemContainer* items = itemsOf(window());
  if (!items) return -1;
  const int index = items->GetSelection();
  if (index < 0) return -1;
  if (buffer) {
    const std::string row = fromWxString(items->GetString(static_cast<unsigned>(index)));
    // The row is copied only if it fits with its terminator: "Bold" needs a bufferSize of 5.
    // Otherwise the buffer stays untouched and the index is still returned.
    if (bufferSize >= static_cast<int>(row.size()) + 1) std::memcpy(buffer, row.c_str(), row.size() + 1);
  }
  return index;
}

bool DropDownList::destroy() {
  return Control::destroy();
}

}  // namespace quillora
