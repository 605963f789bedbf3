/*
 * Drives a wxTreeCtrl through item records, place markers and notifications. Attaching swaps a
 * template's plain tree for a sortable one, adds a hidden root and binds the toolkit's events.
 * Those events go to the parent as WM_NOTIFY, and the virtual handlers run only when the owner
 * passes the message back to onNotify. Sorting ranks each level's items with compareItems, then
 * has the toolkit arrange them by rank.
 */
#include "foundation/ui/TreeView.h"

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "foundation/ui/TreeViewWindow.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// The item value kept with each item.
class TreeItemValue : public wxTreeItemData {
 public:
  explicit TreeItemValue(intptr_t value) : value(value) {}
  intptr_t value;
};

// The markers are made-up pointers for which IsOk() is true, so IsOk() alone does not keep them
// from the toolkit; callers need this test as well.
bool isPlace(const TreeItem& item) {
  return item == TVI_ROOT || item == TVI_FIRST || item == TVI_LAST || item == TVI_SORT;
}

// Rebuilds a template's tree item as a TreeViewWindow, in the same place of the tab
// order; the toolkit's tree can't be told how to sort otherwise.
void makeSortable(wxWindow* parentWindow, int wxId) {
  wxWindow* found = nullptr;
  // Looks at direct children only, and the first with the id decides.
  for (wxWindow* child : parentWindow->GetChildren()) {
    if (child->GetId() == wxId) {
      found = child;
      break;
    }
  }
  auto* plain = dynamic_cast<wxTreeCtrl*>(found);
  // A tree that is already sortable is left alone, so attaching again does not rebuild it and lose
  // its items.
  if (!plain || dynamic_cast<TreeViewWindow*>(found)) return;
  auto* sortable = new TreeViewWindow(parentWindow, wxId, plain->GetPosition(), plain->GetSize(),
                                      plain->GetWindowStyleFlag() | wxTR_HIDE_ROOT);
  sortable->SetFont(plain->GetFont());
  // Takes the tree's own enabled flag, not IsEnabled(), which is also false while a parent is
  // disabled and would leave the new tree disabled for good.
  sortable->Enable(plain->IsThisEnabled());
  sortable->Show(plain->IsShown());
  // Needs the old tree still in the tab order, so it comes before Destroy.
  sortable->MoveAfterInTabOrder(plain);
  plain->Destroy();
}

// Merge sort that asks only "does the first go after the second": any answer, even an
// inconsistent one, gives some order and never misbehaves.
template <typename After>
void mergeSort(std::vector<size_t>& order, After after) {
  std::vector<size_t> merged(order.size());
  // Runs of 1, 2, 4 and so on are merged in pairs. With 5 entries and width 1 the last start is 4,
  // where middle and end are both cut to 5, so the lone entry is copied as it is.
  for (size_t width = 1; width < order.size(); width *= 2) {
    for (size_t start = 0; start < order.size(); start += 2 * width) {
      const size_t middle = std::min(start + width, order.size());
      const size_t end = std::min(start + 2 * width, order.size());
      size_t left = start, right = middle, out = start;
      while (left < middle && right < end)
        merged[out++] = after(order[left], order[right]) ? order[right++] : order[left++];
      while (left < middle) merged[out++] = order[left++];
      while (right < end) merged[out++] = order[right++];
    }
    // Each pass has written every place of merged, so the old order can serve as the next pass's
    // scratch space.
    order.swap(merged);
  }
}

}  // namespace

TreeView::~TreeView() {
  unbindEvents();
}

wxTreeCtrl* TreeView::tree() const {
  return dynamic_cast<wxTreeCtrl*>(window());
}

bool TreeView::attach(int id, wxWindow* parentWindow, int userValue) {
  // Done before the base class binds the control, and only while none is bound, so a tree in use
  // is not replaced.
  if (parentWindow && !window()) makeSortable(parentWindow, toWxId(id));
  return Control::attach(id, parentWindow, userValue);
}

bool TreeView::onAttached() {
  // Takes the handlers off the tree bound before, so that attaching again does not make one event
  // arrive twice.
  unbindEvents();
  wxTreeCtrl* control = tree();
  if (!control) return true;
  // Top-level items are the children of a root that is never shown.
  if (!control->GetRootItem().IsOk()) {
    control->SetWindowStyleFlag(control->GetWindowStyleFlag() | wxTR_HIDE_ROOT);
    control->AddRoot(wxString());
  }
  control->Bind(wxEVT_TREE_SEL_CHANGED, &TreeView::onToolkitSelectionChanged, this);
  control->Bind(wxEVT_TREE_ITEM_ACTIVATED, &TreeView::onToolkitActivated, this);
  boundTree_ = control;
  return true;
}

void TreeView::unbindEvents() {
  // The weak reference is null once the tree has gone, and after an earlier call, so repeated
  // calls do nothing.
  if (wxWindow* bound = boundTree_.get()) {
    bound->Unbind(wxEVT_TREE_SEL_CHANGED, &TreeView::onToolkitSelectionChanged, this);
    bound->Unbind(wxEVT_TREE_ITEM_ACTIVATED, &TreeView::onToolkitActivated, this);
  }
  boundTree_ = nullptr;
}

// The answer is that the first goes after the second, whatever the values. Without an override the
// merge therefore reverses siblings: 0, 1, 2 becomes 1, 0, 2 and then 2, 1, 0.
int TreeView::compareItems(intptr_t, intptr_t, intptr_t) {
  return 1;
}

void TreeView::onSelectionChanged(TreeItem) {}

void TreeView::onDoubleClick(TreeItem) {}

// Turns a caller's parent into a real item: null and TVI_ROOT become the hidden root, and other
// items stay as they are. The result is null without a tree and for the sibling markers, which
// callers treat as failure.
TreeItem TreeView::resolveParent(TreeItem item) const {
  wxTreeCtrl* control = tree();
  if (!control) return TreeItem();
  if (!item.IsOk() || item == TVI_ROOT) return control->GetRootItem();
  if (isPlace(item)) return TreeItem();
  return item;
}

// An item inserted without TVIF_PARAM has no value object and reads as 0.
intptr_t TreeView::valueOf(const wxTreeCtrl& control, TreeItem item) const {
  auto* value = dynamic_cast<TreeItemValue*>(control.GetItemData(item));
  return value ? value->value : 0;
}

TreeItem TreeView::insertItem(const TreeViewInsert& insert) {
  wxTreeCtrl* control = tree();
  const TreeItem parent = resolveParent(insert.parent);
  if (!control || !parent.IsOk()) return TreeItem();
  const TreeViewItem& item = insert.item;
  // Fields whose mask bit is not set are not read: the text is then empty and the images are -1,
  // which means none.
  const wxString text = (item.mask & TVIF_TEXT) && item.text ? toWxString(item.text) : wxString();
  const int image = (item.mask & TVIF_IMAGE) ? item.image : -1;
  const int selectedImage = (item.mask & TVIF_SELECTEDIMAGE) ? item.selectedImage : -1;

  TreeItem made;
  if (insert.insertAfter == TVI_FIRST) {
    made = control->InsertItem(parent, 0, text, image, selectedImage);
  } else if (!insert.insertAfter.IsOk() || insert.insertAfter == TVI_LAST) {
    made = control->AppendItem(parent, text, image, selectedImage);
  } else if (insert.insertAfter == TVI_SORT) {
    // Before the first sibling whose text sorts after this one, ignoring case.
    size_t position = 0;
    wxTreeItemIdValue cookie;
    for (TreeItem child = control->GetFirstChild(parent, cookie); child.IsOk();
         child = control->GetNextChild(parent, cookie), ++position) {
      // Among Apple, cherry and Pear, a new Banana stops at cherry and goes in at position 1. An
      // equal text does not stop the loop, so the new item follows its equals; if nothing stops
      // it, position is the child count and the item goes last.
      if (control->GetItemText(child).CmpNoCase(text) > 0) break;
    }
    made = control->InsertItem(parent, position, text, image, selectedImage);
  } else if (!isPlace(insert.insertAfter) && control->GetItemParent(insert.insertAfter) == parent) {
    made = control->InsertItem(parent, insert.insertAfter, text, image, selectedImage);
  }
  // Also null when insertAfter is TVI_ROOT or an item under another parent, as no branch above
  // inserts then.
  if (!made.IsOk()) return made;

  // The tree owns the value object and deletes it with the item.
  if (item.mask & TVIF_PARAM) control->SetItemData(made, new TreeItemValue(item.param));
  if (item.mask & TVIF_CHILDREN) control->SetItemHasChildren(made, item.children != 0);
  if ((item.mask & TVIF_STATE) && (item.stateMask & TVIS_BOLD))
    control->SetItemBold(made, (item.state & TVIS_BOLD) != 0);
  return made;
}

bool TreeView::getItem(TreeViewItem& item) const {
  wxTreeCtrl* control = tree();
  if (!control || !item.item.IsOk() || isPlace(item.item)) return false;
  ++itemReads_;
  if ((item.mask & TVIF_TEXT) && item.text && item.textMax > 0) {
    const std::string text = fromWxString(control->GetItemText(item.item));
    // Leaves room for the NUL: with textMax 8, at most 7 bytes are copied.
    const size_t length = std::min(text.size(), static_cast<size_t>(item.textMax - 1));
    std::memcpy(item.text, text.data(), length);
    item.text[length] = '\0';
  }
  if (item.mask & TVIF_IMAGE) item.image = control->GetItemImage(item.item, wxTreeItemIcon_Normal);
  if (item.mask & TVIF_SELECTEDIMAGE)
    item.selectedImage = control->GetItemImage(item.item, wxTreeItemIcon_Selected);
  if (item.mask & TVIF_CHILDREN) item.children = control->ItemHasChildren(item.item) ? 1 : 0;
  if (item.mask & TVIF_PARAM) item.param = valueOf(*control, item.item);
  if (item.mask & TVIF_STATE) {
    unsigned state = 0;
    if (control->IsSelected(item.item)) state |= TVIS_SELECTED;
    if (control->IsBold(item.item)) state |= TVIS_BOLD;
    if (control->ItemHasChildren(item.item) && control->IsExpanded(item.item)) state |= TVIS_EXPANDED;
    // Only the states asked for are reported: a selected bold item has 0x0012, and a stateMask of
    // TVIS_BOLD leaves 0x0010.
    item.state = state & item.stateMask;
  }
  return true;
}

bool TreeView::selectItem(TreeItem item) {
  wxTreeCtrl* control = tree();
  if (!control || isPlace(item)) return false;
  if (!item.IsOk()) {
    control->Unselect();
    return true;
  }
  control->SelectItem(item);
  return true;
}

TreeItem TreeView::getSelectedItem() const {
  wxTreeCtrl* control = tree();
  return control ? control->GetSelection() : TreeItem();
}

TreeItem TreeView::getFirstChild(TreeItem item) const {
  wxTreeCtrl* control = tree();
  const TreeItem parent = resolveParent(item);
  if (!control || !parent.IsOk()) return TreeItem();
  ++itemReads_;
  // The cookie is dropped because callers go on with getNextSibling, which needs only the item.
  wxTreeItemIdValue cookie;
  return control->GetFirstChild(parent, cookie);
}

TreeItem TreeView::getNextSibling(TreeItem item) const {
  wxTreeCtrl* control = tree();
  if (!control || !item.IsOk() || isPlace(item)) return TreeItem();
  ++itemReads_;
  return control->GetNextSibling(item);
}

void TreeView::setImageList(wxImageList* images) {
  images_ = images;
  // SetImageList, unlike AssignImageList, does not make the tree delete the list.
  if (wxTreeCtrl* control = tree()) control->SetImageList(images);
}

int TreeView::addIcon(const wxIcon& icon) {
  return images_ ? images_->Add(icon) : -1;
}

void TreeView::sortLevel(wxTreeCtrl& control, TreeItem parent) {
  std::vector<TreeItem> children;
  wxTreeItemIdValue cookie;
  for (TreeItem child = control.GetFirstChild(parent, cookie); child.IsOk();
       child = control.GetNextChild(parent, cookie))
    children.push_back(child);
  if (children.size() < 2) return;

  std::vector<intptr_t> values;
  // Read once here, in the order of children, so that both can be looked up by the same index
  // during the merge.
  for (const TreeItem& child : children) values.push_back(valueOf(control, child));
  std::vector<size_t> order(children.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  mergeSort(order,
            [&](size_t first, size_t second) { return compareItems(values[first], values[second], 0) > 0; });

  // The toolkit is then asked to sort by the ranks found: a consistent order, whatever
  // compareItems answered.
  std::map<void*, size_t> rank;
  // An order of 2, 0, 1 gives the third child rank 0, the first rank 1 and the second rank 2.
  for (size_t position = 0; position < order.size(); ++position)
    rank[children[order[position]].GetID()] = position;
  // Holds because sortChildren, the caller, has already checked the type.
  auto& sortable = static_cast<TreeViewWindow&>(control);
  sortable.setComparison([&](const wxTreeItemId& first, const wxTreeItemId& second) {
    const size_t a = rank[first.GetID()];
    const size_t b = rank[second.GetID()];
    return a < b ? -1 : (a > b ? 1 : 0);
  });
  sortable.SortChildren(parent);
  // The comparison refers to the local rank map, so it must be gone before this method returns.
  sortable.setComparison(nullptr);
}

bool TreeView::sortChildren(TreeItem parent) {
  // A plain wxTreeCtrl gives null here and can't be sorted.
  auto* control = dynamic_cast<TreeViewWindow*>(window());
  const TreeItem start = resolveParent(parent);
  if (!control || !start.IsOk()) return false;
  // Depth first in sibling order, without recursion: trees may be deep.
  std::vector<TreeItem> pending{start};
  while (!pending.empty()) {
    const TreeItem item = pending.back();
    pending.pop_back();
    sortLevel(*control, item);
    // Collected after the level is sorted, so the walk follows the new order.
    std::vector<TreeItem> children;
    wxTreeItemIdValue cookie;
    for (TreeItem child = control->GetFirstChild(item, cookie); child.IsOk();
         child = control->GetNextChild(item, cookie))
      children.push_back(child);
    // Pushed in reverse because the last entry is taken first: for children X and Y the stack ends
    // in Y, X, so X and all below it are done before Y.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return true;
}

bool TreeView::onNotify(uintptr_t controlId, NotifyHeader* header) {
  if (!header || controlId != static_cast<uintptr_t>(id())) return false;
  if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) {
    // The cast relies on header being the first member of TreeViewNotify and on the sender having
    // passed a whole record under these codes.
    onSelectionChanged(reinterpret_cast<TreeViewNotify*>(header)->itemNew.item);
  } else if (header->code == NM_DBLCLK) {
    // This notification carries a bare header without an item, so the selected item stands for the
    // one clicked.
    onDoubleClick(getSelectedItem());
  }
  return false;
}

void TreeView::onToolkitSelectionChanged(wxTreeEvent& event) {
  event.Skip();
  TreeViewNotify record;
  record.header = NotifyHeader{window(), static_cast<uintptr_t>(id()), TVN_SELCHANGEDA};
  record.itemOld.mask = record.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  record.itemOld.item = event.GetOldItem();
  record.itemNew.item = event.GetItem();
  if (wxTreeCtrl* control = tree()) {
    // The old item is null when nothing was selected before, so each value is read only for an
    // item that exists.
    if (record.itemOld.item.IsOk()) record.itemOld.param = valueOf(*control, record.itemOld.item);
    if (record.itemNew.item.IsOk()) record.itemNew.param = valueOf(*control, record.itemNew.item);
  }
  sendWindowMessage(parentWindow(), WM_NOTIFY, static_cast<uintptr_t>(id()),
                    reinterpret_cast<intptr_t>(&record));
}

// The toolkit also reports an item as activated when Enter is pressed on it, so that reaches the
// parent as NM_DBLCLK too.
void TreeView::onToolkitActivated(wxTreeEvent& event) {
  event.Skip();
  NotifyHeader header{window(), static_cast<uintptr_t>(id()), NM_DBLCLK};
  sendWindowMessage(parentWindow(), WM_NOTIFY, static_cast<uintptr_t>(id()),
                    reinterpret_cast<intptr_t>(&header));
}

}  // namespace quillora
