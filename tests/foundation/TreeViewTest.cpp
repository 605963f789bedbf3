/*
 * Tests TreeView on a real tree control inside a dialog that each test builds for itself. A plain
 * toolkit tree is created under a fixed id, and attachControl then swaps it for a sortable window,
 * so attaching comes before any other use of the tree. Items carry an integer value, and the order
 * of siblings is checked by reading those values back. Notifications travel from the control to
 * the dialog's hook, which passes them to the tree's onNotify and so to the overridden handlers.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlTestDialog.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/TreeView.h"
#include "foundation/ui/TreeViewWindow.h"
#include "foundation/util/WxIds.h"

using namespace quillora;

namespace {


constexpr int kTreeId = 1037;

// Orders by value, as the Effects browser orders folders and effects; records what the
// tree reports.
class ValueTree : public TreeView {
 public:
  // Compares instead of subtracting, because the difference of two intptr_t values may not fit in
  // the int result.
  int compareItems(intptr_t value1, intptr_t value2, intptr_t) override {
    return value1 < value2 ? -1 : (value1 > value2 ? 1 : 0);
  }
  void onSelectionChanged(TreeItem item) override { selected.push_back(item); }
  void onDoubleClick(TreeItem item) override { doubleClicked.push_back(item); }
  std::vector<TreeItem> selected;
  std::vector<TreeItem> doubleClicked;
};

// Returns an item that is not Ok when the tree refuses the insertion. The mask names the fields
// that are filled in; image 2 serves only to be read back later.
TreeItem add(TreeView& tree, TreeItem parent, const char* text, intptr_t value, TreeItem after = TVI_LAST) {
  TreeViewInsert insert;
  insert.parent = parent;
  insert.insertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.text = const_cast<char*>(text);
  insert.item.param = value;
  insert.item.image = 2;
  insert.item.selectedImage = 2;
  return tree.insertItem(insert);
}

// The values of the item's children in sibling order.
std::vector<intptr_t> childValues(const TreeView& tree, TreeItem parent) {
  std::vector<intptr_t> values;
  for (TreeItem child = tree.getFirstChild(parent); child.IsOk(); child = tree.getNextSibling(child)) {
    TreeViewItem item;
    item.mask = TVIF_PARAM;
    item.item = child;
    tree.getItem(item);
    values.push_back(item.param);
  }
  return values;
}

// The buffer starts with a marker word, so a getItem that writes nothing shows up as "unchanged"
// and not as an empty text.
std::string textOf(const TreeView& tree, TreeItem item) {
  char text[64] = "unchanged";
  TreeViewItem record;
  record.mask = TVIF_TEXT;
  record.item = item;
  record.text = text;
  record.textMax = sizeof text;
  tree.getItem(record);
  return text;
}

// A tree item as a dialog template makes it: a plain toolkit tree.
wxTreeCtrl* templateTree(test::ControlTestDialog& dialog) {
  // The parent window owns the tree and deletes it. The id goes through toWxId so that
  // attachControl can find the control by kTreeId.
  return new wxTreeCtrl(dialog.window(), toWxId(kTreeId), wxPoint(10, 10), wxSize(200, 200),
                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
}

}  // namespace

TEST(TreeView, AttachingMakesATemplateTreeSortable) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 300, 240, [](test::ControlTestDialog& dialog) {
    // The buttons are created around the tree because creation order sets the sibling order that
    // is checked at the end.
    auto* before = new wxButton(dialog.window(), wxID_ANY, "before");
    wxTreeCtrl* plain = templateTree(dialog);
    auto* after = new wxButton(dialog.window(), wxID_ANY, "after");
    ValueTree tree;
    ASSERT_TRUE(dialog.attachControl(kTreeId, tree));
    auto* sortable = dynamic_cast<TreeViewWindow*>(tree.window());
    ASSERT_NE(sortable, nullptr);
    // Only the addresses are compared; plain has been replaced by now and is not used as a window
    // again.
    EXPECT_NE(static_cast<wxWindow*>(sortable), static_cast<wxWindow*>(plain));
    EXPECT_EQ(findDialogItem(dialog.window(), kTreeId), sortable);
    EXPECT_EQ(sortable->GetPosition(), wxPoint(10, 10));
    EXPECT_EQ(sortable->GetSize(), wxSize(200, 200));
    EXPECT_TRUE(sortable->HasFlag(wxTR_HAS_BUTTONS));
    EXPECT_FALSE(tree.ownsWindow());  // it belongs to the dialog, as the template item did
    // Still between its neighbours in the tab order.
    EXPECT_EQ(before->GetNextSibling(), sortable);
    EXPECT_EQ(static_cast<wxWindow*>(sortable)->GetNextSibling(), after);
  });
}

TEST(TreeView, ItemsAreInsertedWhereAsked) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 300, 240, [](test::ControlTestDialog& dialog) {
    templateTree(dialog);
    ValueTree tree;
    ASSERT_TRUE(dialog.attachControl(kTreeId, tree));
    EXPECT_FALSE(tree.getFirstChild(TVI_ROOT).IsOk());

    const TreeItem b = add(tree, TVI_ROOT, "b", 2);
    const TreeItem d = add(tree, TreeItem(), "d", 4);  // null parent: top level too
    add(tree, TVI_ROOT, "a", 1, TVI_FIRST);
    add(tree, TVI_ROOT, "C", 3, TVI_SORT);  // sorted by text, ignoring case
    add(tree, TVI_ROOT, "e", 5, d);         // after a sibling
    // The list grows as 2; 2 4; 1 2 4; 1 2 3 4; 1 2 3 4 5. With case respected, "C" would sort
    // before "a" and 3 would come first.
    EXPECT_EQ(childValues(tree, TVI_ROOT), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(childValues(tree, TreeItem()), childValues(tree, TVI_ROOT));

    const TreeItem child = add(tree, b, "Blur", 20);
    // The item to insert after is a child of b, while the parent asked for is the root, so nothing
    // is inserted.
    EXPECT_FALSE(add(tree, TVI_ROOT, "x", 9, child).IsOk());  // not a sibling there
    EXPECT_EQ(childValues(tree, b), (std::vector<intptr_t>{20}));

    EXPECT_EQ(textOf(tree, child), "Blur");
    TreeViewItem record;
    record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
    record.item = b;
    ASSERT_TRUE(tree.getItem(record));
    EXPECT_EQ(record.image, 2);
    EXPECT_EQ(record.selectedImage, 2);
    // Tells that b has children; Blur was added under it above.
    EXPECT_EQ(record.children, 1);
    EXPECT_EQ(record.param, 2);
    // A short buffer gets what fits.
    char shortText[3] = "??";
    record.mask = TVIF_TEXT;
    record.item = child;
    record.text = shortText;
    // Three bytes leave room for two characters and the terminating zero.
    record.textMax = sizeof shortText;
    ASSERT_TRUE(tree.getItem(record));
    EXPECT_STREQ(shortText, "Bl");
    record.item = TreeItem();
    EXPECT_FALSE(tree.getItem(record));

    EXPECT_EQ(tree.addIcon(wxIcon()), -1);  // no image list yet
    wxImageList images(16, 16, true);
    tree.setImageList(&images);
    wxBitmap picture(16, 16);
    wxIcon icon;
    icon.CopyFromBitmap(picture);
    EXPECT_EQ(tree.addIcon(icon), 0);
    // The same icon added twice gets a second index; the list does not look for duplicates.
    EXPECT_EQ(tree.addIcon(icon), 1);
    // The image list is local to this body while the tree window belongs to the dialog, so it is
    // detached before it goes out of scope.
    tree.setImageList(nullptr);
  });
}

TEST(TreeView, SortAllSortsEveryLevel) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 300, 240, [](test::ControlTestDialog& dialog) {
    templateTree(dialog);
    ValueTree tree;
    ASSERT_TRUE(dialog.attachControl(kTreeId, tree));
    const TreeItem three = add(tree, TVI_ROOT, "three", 3);
    const TreeItem one = add(tree, TVI_ROOT, "one", 1);
    add(tree, TVI_ROOT, "two", 2);
    for (intptr_t v : {30, 10, 20}) add(tree, three, "x", v);
    const TreeItem deep = add(tree, one, "y", 12);
    add(tree, one, "y", 11);
    for (intptr_t v : {125, 121, 123, 122, 124}) add(tree, deep, "z", v);

    // The items are added out of order on three levels, so sorting only the top level would fail
    // the checks below. The handles three, one and deep are used again afterwards, so sorting must
    // keep them valid.
    EXPECT_TRUE(tree.sortAll());
    EXPECT_EQ(childValues(tree, TVI_ROOT), (std::vector<intptr_t>{1, 2, 3}));
    EXPECT_EQ(childValues(tree, three), (std::vector<intptr_t>{10, 20, 30}));
    EXPECT_EQ(childValues(tree, one), (std::vector<intptr_t>{11, 12}));
    EXPECT_EQ(childValues(tree, deep), (std::vector<intptr_t>{121, 122, 123, 124, 125}));

    // Sorting one branch leaves the others alone.
    for (intptr_t v : {3, 1}) add(tree, TVI_ROOT, "late", v);
    add(tree, deep, "z", 120);
    // The sort goes down through the whole branch: 120 was appended to deep, a child of one, and
    // must move to the front. The two late items at the top level stay where they were added.
    EXPECT_TRUE(tree.sortChildren(one));
    EXPECT_EQ(childValues(tree, deep).front(), 120);
    EXPECT_EQ(childValues(tree, TVI_ROOT), (std::vector<intptr_t>{1, 2, 3, 3, 1}));
  });
}

TEST(TreeView, TheBaseComparisonSortsWithoutHarm) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 300, 240, [](test::ControlTestDialog& dialog) {
    templateTree(dialog);
    // Such an answer contradicts itself, as each of two items would come after the other. A sort
    // routine that relies on a consistent order could lose items or run out of bounds.
    TreeView tree;  // compareItems says 1 for every pair
    ASSERT_TRUE(dialog.attachControl(kTreeId, tree));
    for (intptr_t v = 0; v < 40; ++v) add(tree, TVI_ROOT, "item", v);
    EXPECT_TRUE(tree.sortAll());
    std::vector<intptr_t> values = childValues(tree, TVI_ROOT);
    // No particular order is promised here, so the values are sorted first and the test only asks
    // that 0 to 39 are each still there once.
    std::sort(values.begin(), values.end());
    // Stops the test on a wrong count, since the loop below indexes 40 values.
    ASSERT_EQ(values.size(), 40u);
    for (intptr_t v = 0; v < 40; ++v) EXPECT_EQ(values[v], v);
    EXPECT_FALSE(TreeView().sortAll());  // no tree
  });
}

TEST(TreeView, SelectionAndDoubleClicksReachTheOwner) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 300, 240, [](test::ControlTestDialog& dialog) {
    templateTree(dialog);
    ValueTree tree;
    ASSERT_TRUE(dialog.attachControl(kTreeId, tree));
    // The owner hands its notifications to the tree, as the Effects window does.
    std::vector<bool> answers;
    // Set before the items are added, so that notifications sent during insertion are recorded
    // too.
    dialog.onNotifyHook = [&](uintptr_t id, NotifyHeader* header) {
      answers.push_back(tree.onNotify(id, header));
    };
    const TreeItem first = add(tree, TVI_ROOT, "first", 1);
    const TreeItem second = add(tree, TVI_ROOT, "second", 2);

    EXPECT_TRUE(tree.selectItem(second));
    EXPECT_EQ(tree.getSelectedItem(), second);
    // The report may arrive only once the event loop runs, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(test::pumpUntil([&] { return !tree.selected.empty(); }));
    EXPECT_EQ(tree.selected.back(), second);
    // Each notification the dialog saw must have led to exactly one call of onSelectionChanged.
    EXPECT_EQ(dialog.notifyCount(TVN_SELCHANGEDA), static_cast<int>(tree.selected.size()));
    for (bool answer : answers) EXPECT_FALSE(answer);  // the dialog goes on with its own handling

    // A double click (the toolkit's activation) reports the caret item.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, static_cast<wxTreeCtrl*>(tree.window()), second);
    tree.window()->GetEventHandler()->ProcessEvent(activated);
    ASSERT_EQ(tree.doubleClicked.size(), 1u);
    EXPECT_EQ(tree.doubleClicked[0], second);

    // Notifications of other controls are not the tree's.
    TreeViewNotify other;
    other.header = NotifyHeader{nullptr, 1038, TVN_SELCHANGEDW};
    other.itemNew.item = first;
    const size_t before = tree.selected.size();
    // The answer is false whether or not the tree handled the notification, so the count of
    // recorded selections has to show that it was ignored.
    EXPECT_FALSE(tree.onNotify(1038, &other.header));
    EXPECT_EQ(tree.selected.size(), before);
    other.header.idFrom = kTreeId;
    EXPECT_FALSE(tree.onNotify(kTreeId, &other.header));
    // With the matching id the wide-character form of the code is accepted as well. The item comes
    // from the notification record: first is reported although second is still the selected one.
    EXPECT_EQ(tree.selected.back(), first);

    // A null item clears the selection and counts as success.
    EXPECT_TRUE(tree.selectItem(TreeItem()));
    EXPECT_FALSE(tree.getSelectedItem().IsOk());
  });
}
