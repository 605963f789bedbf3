#pragma once
#include <wx/treebase.h>

#include <cstddef>
#include <cstdint>

#include "foundation/ui/Control.h"
#include "foundation/ui/WindowMessage.h"

class wxIcon;
class wxImageList;
class wxTreeCtrl;
class wxTreeEvent;

namespace quillora {

// An item of the tree (null when not IsOk()).
using TreeItem = wxTreeItemId;

// Places among the siblings, and the root, as TreeViewInsert::insertAfter and parent
// take them. They name no item: they are never handed to the toolkit.
inline const TreeItem TVI_ROOT{reinterpret_cast<void*>(-0x10000)};
inline const TreeItem TVI_FIRST{reinterpret_cast<void*>(-0x0FFFF)};
inline const TreeItem TVI_LAST{reinterpret_cast<void*>(-0x0FFFE)};
inline const TreeItem TVI_SORT{reinterpret_cast<void*>(-0x0FFFD)};

// Masks of an item description.
inline constexpr unsigned TVIF_TEXT = 0x0001;
inline constexpr unsigned TVIF_IMAGE = 0x0002;
inline constexpr unsigned TVIF_PARAM = 0x0004;
inline constexpr unsigned TVIF_STATE = 0x0008;
inline constexpr unsigned TVIF_HANDLE = 0x0010;
inline constexpr unsigned TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr unsigned TVIF_CHILDREN = 0x0040;
// Item states.
inline constexpr unsigned TVIS_SELECTED = 0x0002;
inline constexpr unsigned TVIS_BOLD = 0x0010;
inline constexpr unsigned TVIS_EXPANDED = 0x0020;
// Notifications (the tree sends the first; both are understood).
inline constexpr int TVN_SELCHANGEDA = -402;
inline constexpr int TVN_SELCHANGEDW = -451;
// How a selection changed.
inline constexpr unsigned TVC_UNKNOWN = 0;
inline constexpr unsigned TVC_BYMOUSE = 1;
inline constexpr unsigned TVC_BYKEYBOARD = 2;

// An item to insert, or the fields of an item to read. text is read on insertion and
// written (at most textMax - 1 bytes and a NUL, in the code page) by getItem.
struct TreeViewItem {
  unsigned mask = 0;
  TreeItem item;
  unsigned state = 0;
  unsigned stateMask = 0;
  char* text = nullptr;
  int textMax = 0;
  int image = 0;
  int selectedImage = 0;
  int children = 0;
  intptr_t param = 0;  // the item value that compareItems receives
};

struct TreeViewInsert {
  TreeItem parent = TVI_ROOT;       // null as well as TVI_ROOT: a top-level item
  TreeItem insertAfter = TVI_LAST;  // TVI_FIRST, TVI_LAST, TVI_SORT or a sibling
  TreeViewItem item;
};

// What WM_NOTIFY carries for a tree.
struct TreeViewNotify {
  NotifyHeader header;
  unsigned action = TVC_UNKNOWN;
  TreeViewItem itemOld;
  TreeViewItem itemNew;
  Point dragPoint;
};

// A tree of items with icons (the Effects browser). Selection changes reach the parent
// dialog as TVN_SELCHANGEDA, double clicks as NM_DBLCLK; the owner hands them back to
// onNotify from its own Dialog::onNotify.
class TreeView : public Control {
 public:
  TreeView() = default;
  ~TreeView() override;

  // A tree item of a dialog template is rebuilt as a TreeViewWindow (same id, place,
  // style and tab position) before it is bound, so that it can be sorted.
  bool attach(int id, wxWindow* parentWindow, int userValue) override;
  bool onAttached() override;

  // Order of two items by their values: negative, 0, positive. The base says 1.
  virtual int compareItems(intptr_t value1, intptr_t value2, intptr_t sortParameter);
  virtual void onSelectionChanged(TreeItem item);
  virtual void onDoubleClick(TreeItem item);

  // Null on failure.
  TreeItem insertItem(const TreeViewInsert& insert);
  bool getItem(TreeViewItem& item) const;
  // Makes the item the caret (selected) item; a null item clears the selection.
  bool selectItem(TreeItem item);
  TreeItem getSelectedItem() const;
  // Of null or TVI_ROOT: the first top-level item.
  TreeItem getFirstChild(TreeItem item) const;
  TreeItem getNextSibling(TreeItem item) const;
  // The image list is the owner's; it must outlive the tree's use of it.
  void setImageList(wxImageList* images);
  wxImageList* imageList() const { return images_; }
  // The icon's index in the image list; -1 without a list.
  int addIcon(const wxIcon& icon);
  // Sorts the item's children by compareItems, then the children of each child, depth
  // first in sibling order. False when the first sort can't be done.
  bool sortChildren(TreeItem parent);
  bool sortAll() { return sortChildren(TVI_ROOT); }
  // Selection changes and double clicks of this tree; always false, so that the owning
  // dialog goes on with its own handling.
  bool onNotify(uintptr_t controlId, NotifyHeader* header);
  // How many items getItem, getFirstChild and getNextSibling have read so far: shows how
  // much of the tree a lookup walks (a tree may hold tens of thousands of items).
  size_t itemReads() const { return itemReads_; }

 private:
  wxTreeCtrl* tree() const;
  TreeItem resolveParent(TreeItem item) const;
  void unbindEvents();
  void onToolkitSelectionChanged(wxTreeEvent& event);
  void onToolkitActivated(wxTreeEvent& event);
  void sortLevel(wxTreeCtrl& tree, TreeItem parent);
  intptr_t valueOf(const wxTreeCtrl& tree, TreeItem item) const;

  wxImageList* images_ = nullptr;
  wxWeakRef<wxWindow> boundTree_;
  mutable size_t itemReads_ = 0;
};

}  // namespace quillora
