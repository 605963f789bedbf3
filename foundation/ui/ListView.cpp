/*
 * Drives a wxListCtrl through column and item records with masks, and turns its mouse and
 * selection events into WM_NOTIFY messages for the parent window. Attaching binds the handlers and
 * must come before clicks or selection changes can be reported. The handlers all end in notify,
 * which reads the row's state and item data back from the control. Methods that need the list look
 * it up afresh and do nothing to it when the window is missing or of another kind.
 */
#include "foundation/ui/ListView.h"

#include <wx/listctrl.h>

#include <algorithm>

#include "foundation/util/TextBuffer.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

wxListCtrl* listOf(wxWindow* window) {
  return dynamic_cast<wxListCtrl*>(window);
}

// The window of the list that receives the clicks on its rows: the toolkit's own list
// draws them in a scrolled child window below its header; a native one takes them
// itself.
wxWindow* rowsWindowOf(wxListCtrl* list) {
#ifdef __WXGTK__
  const void* rows = list->m_mainWin;  // a type the toolkit does not show: found among the children
  for (wxWindow* child : list->GetChildren())
    if (static_cast<const void*>(child) == rows) return child;
#endif
  return list;
}

}  // namespace

ListView::~ListView() {
  deleteAllItems();
  columns_.clear();
  // The handlers hold this object's address, so they must go before it does; the weak references
  // skip a window already destroyed.
  unbindEvents();
}

bool ListView::onAttached() {
  extendedStyle_ = LVS_EX_FULLROWSELECT;  // the toolkit's report lists select whole rows
  columnCount_ = 0;
  // Attaching again first drops the earlier bindings; otherwise one click would be reported twice
  // or a former list would still report here.
  unbindEvents();
  if (wxListCtrl* list = listOf(window())) {
    wxWindow* rows = rowsWindowOf(list);
    rows->Bind(wxEVT_LEFT_UP, &ListView::onMouseUp, this);
    rows->Bind(wxEVT_LEFT_DCLICK, &ListView::onMouseDoubleClick, this);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, &ListView::onSelectionChanged, this);
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, &ListView::onSelectionChanged, this);
    boundWindow_ = rows;
    boundList_ = list;
  }
  return true;
}

void ListView::unbindEvents() {
  if (wxWindow* rows = boundWindow_.get()) {
    rows->Unbind(wxEVT_LEFT_UP, &ListView::onMouseUp, this);
    rows->Unbind(wxEVT_LEFT_DCLICK, &ListView::onMouseDoubleClick, this);
  }
  if (wxWindow* list = boundList_.get()) {
    list->Unbind(wxEVT_LIST_ITEM_SELECTED, &ListView::onSelectionChanged, this);
    list->Unbind(wxEVT_LIST_ITEM_DESELECTED, &ListView::onSelectionChanged, this);
  }
  boundWindow_ = nullptr;
  boundList_ = nullptr;
}

int ListView::insertColumn(int index, const ListViewColumn& column) {
  wxListCtrl* list = listOf(window());
  if (!list || index < 0) return -1;
  // A text pointer wins over the string id. The text is recorded even when LVCF_TEXT is unset and
  // the column shows none.
  std::string text;
  if (column.text) {
    text = column.text;
  } else {
    TextBuffer loaded;
    if (loaded.loadString(column.textStringId)) text = loaded.text();
  }

  wxListItem info;
  if (column.mask & LVCF_TEXT) info.SetText(toWxString(text));
  if (column.mask & LVCF_FMT) {
    // The low two bits alone choose the alignment: 1 is right, 2 is centre, while 0 and 3 fall to
    // left.
    switch (column.format & 3) {
      case LVCFMT_RIGHT:
        info.SetAlign(wxLIST_FORMAT_RIGHT);
        break;
      case LVCFMT_CENTER:
        info.SetAlign(wxLIST_FORMAT_CENTRE);
        break;
      default:
        info.SetAlign(wxLIST_FORMAT_LEFT);
        break;
    }
  }
  if (column.mask & LVCF_WIDTH) info.SetWidth(column.width);
  if (column.mask & LVCF_IMAGE) info.SetImage(column.image);
  const long inserted = list->InsertColumn(index, info);
  if (inserted < 0) return -1;
  columns_.push_back(ListViewColumnRecord{text});
  ++columnCount_;
  return static_cast<int>(inserted);
}

int ListView::insertItem(const ListViewItem& item) {
  wxListCtrl* list = listOf(window());
  if (!list || item.item < 0 || item.subItem != 0) return -1;
  const long index =
      list->InsertItem(item.item, (item.mask & LVIF_TEXT) && item.text ? toWxString(item.text) : wxString());
  if (index < 0) return -1;
  // Stored at pointer width, so that notify can hand the whole value back as param.
  if (item.mask & LVIF_PARAM) list->SetItemPtrData(index, static_cast<wxUIntPtr>(item.param));
  return static_cast<int>(index);
}

bool ListView::setItem(const ListViewItem& item) {
  wxListCtrl* list = listOf(window());
  // Without columns the limit is still 1, so sub-item 0 passes and sub-item 1 is refused.
  if (!list || item.item < 0 || item.item >= list->GetItemCount() || item.subItem < 0 ||
      item.subItem >= std::max(list->GetColumnCount(), 1))
    return false;
  // With no text to set, an existing cell counts as success and stays unchanged; with LVIF_TEXT
  // and a null pointer it is emptied.
  if (!(item.mask & LVIF_TEXT)) return true;
  return list->SetItem(item.item, item.subItem, item.text ? toWxString(item.text) : wxString());
}

int ListView::getSelectedIndex() const {
  wxListCtrl* list = listOf(window());
  if (!list) return -1;
  return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

bool ListView::setItemSelected(int index, bool selected) {
  // The last argument limits the change to the selected bit, so clearing it leaves focus alone. An
  // index outside the rows is ignored.
  if (wxListCtrl* list = listOf(window()); list && index >= 0 && index < list->GetItemCount())
    list->SetItemState(index, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  return true;
}

bool ListView::deleteAllItems() {
  wxListCtrl* list = listOf(window());
  if (!list || !list->DeleteAllItems()) return false;
  rows_.clear();
  return true;
}

void ListView::onMouseUp(wxMouseEvent& event) {
  event.Skip();
  // The row reported is the first selected one, not the one under the pointer: with rows 2 and 5
  // selected, a click on 5 reports 2.
  notify(NM_CLICK, getSelectedIndex());
}

void ListView::onMouseDoubleClick(wxMouseEvent& event) {
  event.Skip();
  notify(NM_DBLCLK, getSelectedIndex());
}

void ListView::onSelectionChanged(wxListEvent& event) {
  event.Skip();
  // Here the event names the row, so a row that lost its selection is reported too, with newState
  // 0.
  notify(LVN_ITEMCHANGED, static_cast<int>(event.GetIndex()));
}

void ListView::notify(int code, int item) {
  // A local record whose address travels in the message: a receiver must copy what it wants to
  // keep. For item -1 or a row no longer there, newState and param stay 0.
  ListViewNotify record;
  record.header = NotifyHeader{window(), static_cast<uintptr_t>(id()), code};
  record.item = item;
  if (wxListCtrl* list = listOf(window()); list && item >= 0 && item < list->GetItemCount()) {
    record.newState = list->GetItemState(item, wxLIST_STATE_SELECTED) ? LVIS_SELECTED : 0;
    record.param = static_cast<intptr_t>(list->GetItemData(item));
  }
  sendWindowMessage(parentWindow(), WM_NOTIFY, static_cast<uintptr_t>(id()),
                    reinterpret_cast<intptr_t>(&record));
}

}  // namespace quillora
