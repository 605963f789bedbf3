/*
 * Runs ListView over a real wxListCtrl and compares the wrapper's answers with what the toolkit
 * control then holds. Each test works in the lambda given to runInDialog: the list is created
 * first, then attached to the view by its number, and only then given columns and rows. The last
 * test follows a mouse click from the window that draws the rows to the dialog's notifications.
 */
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include "ControlTestDialog.h"
#include "foundation/ui/ListView.h"
#include "foundation/util/WxIds.h"

using namespace quillora;

namespace {


// Tests attach the view by this number, while the control is created with the id toWxId makes of
// it, so both must start from the same constant.
constexpr int kListId = 1000;

wxListCtrl* makeList(test::ControlTestDialog& dialog, long style) {
  // The parent window owns the control and deletes it with itself, so callers hold a plain pointer
  // and must not delete it.
  return new wxListCtrl(dialog.window(), toWxId(kListId), wxPoint(10, 10), wxSize(380, 200),
                        wxLC_REPORT | style);
}

ListViewItem row(int index, const char* text, intptr_t param) {
  ListViewItem item;
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.item = index;
  item.text = text;
  item.param = param;
  return item;
}

}  // namespace

TEST(ListView, ColumnsRowsAndCells) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 400, 240, [](test::ControlTestDialog& dialog) {
    wxListCtrl* list = makeList(dialog, wxLC_SINGLE_SEL);
    ListView view;
    ASSERT_TRUE(dialog.attachControl(kListId, view));
    EXPECT_EQ(view.extendedStyle(), LVS_EX_FULLROWSELECT);
    EXPECT_EQ(view.columnCount(), 0);

    const struct {
      ListViewColumn column;
      int index;
      const char* header;
    } columns[] = {
        {{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, LVCFMT_LEFT, 180, "Text"}, 0, "Text"},
        {{LVCF_TEXT | LVCF_WIDTH, LVCFMT_LEFT, 100, nullptr, 133}, 1, "None"},  // from the string table
        {{LVCF_TEXT | LVCF_WIDTH | LVCF_FMT, LVCFMT_RIGHT, 100, nullptr, 4242}, 2, ""},  // missing string
        {{LVCF_TEXT, LVCFMT_LEFT, 0, "Start Time"}, 1, "Start Time"},  // inserted before column 1
    };
    // The entries go in one after the other. The last one is inserted at 1, so "None" moves from 1
    // to 2 and the right-aligned column from 2 to 3, where the checks below look for them.
    for (const auto& c : columns) EXPECT_EQ(view.insertColumn(c.index, c.column), c.index) << c.header;
    EXPECT_EQ(view.columnCount(), 4);
    ASSERT_EQ(list->GetColumnCount(), 4);
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
    list->GetColumn(0, header);
    EXPECT_EQ(header.GetText(), "Text");
    EXPECT_EQ(header.GetWidth(), 180);
    list->GetColumn(2, header);
    EXPECT_EQ(header.GetText(), "None");
    list->GetColumn(3, header);
    EXPECT_EQ(header.GetAlign(), wxLIST_FORMAT_RIGHT);
    // The view's own list keeps the order of insertion: "None" was inserted second and stays at 1
    // here, though the control now has it at 2.
    ASSERT_EQ(view.columns().size(), 4u);
    EXPECT_EQ(view.columns()[1].text, "None");
    EXPECT_EQ(view.insertColumn(-1, columns[0].column), -1);

    EXPECT_EQ(view.insertItem(row(0, "First", 11)), 0);
    EXPECT_EQ(view.insertItem(row(5, "Second", 22)), 1);   // past the end: appended
    EXPECT_EQ(view.insertItem(row(0, "Caf\xE9", 33)), 0);  // in front
    ListViewItem cell = row(1, "", 0);
    cell.subItem = 1;
    EXPECT_EQ(view.insertItem(cell), -1);  // cells are set, not inserted
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0), wxString::FromUTF8("Caf\u00E9"));
    // The row put in front pushed "First" from 0 to 1, and its param 11 moved with it.
    EXPECT_EQ(list->GetItemData(1), 11u);

    // Only the text is flagged now, so the zero param is no part of the request. With three rows
    // and four columns, row 3 and column 4 below are each one past the end.
    cell.mask = LVIF_TEXT;
    cell.text = "Blur";
    EXPECT_TRUE(view.setItem(cell));
    EXPECT_EQ(list->GetItemText(1, 1), "Blur");
    cell.item = 3;
    EXPECT_FALSE(view.setItem(cell));  // no such row
    cell.item = 1;
    cell.subItem = 4;
    EXPECT_FALSE(view.setItem(cell));  // no such column

    // The view's rows are filled by hand, apart from the control's three items, to show that
    // deleteAllItems empties both.
    view.rows().push_back({{"Caf\xE9", "N/A", "0.00"}});
    EXPECT_TRUE(view.deleteAllItems());
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(view.rows().empty());
  });
}

TEST(ListView, SelectionIsTheFirstSelectedRow) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 400, 240, [](test::ControlTestDialog& dialog) {
    makeList(dialog, 0);  // several rows may be selected
    ListView view;
    ASSERT_TRUE(dialog.attachControl(kListId, view));
    view.insertColumn(0, {LVCF_TEXT | LVCF_WIDTH, LVCFMT_LEFT, 200, "Text"});
    for (int i = 0; i < 7; ++i) view.insertItem(row(i, "row", i));

    EXPECT_EQ(view.getSelectedIndex(), -1);
    // Row 5 is selected before row 2, so the answer 2 shows that the lowest index counts and not
    // the latest selection.
    EXPECT_TRUE(view.setItemSelected(5, true));
    EXPECT_TRUE(view.setItemSelected(2, true));
    EXPECT_EQ(view.getSelectedIndex(), 2);
    EXPECT_TRUE(view.setItemSelected(2, false));
    EXPECT_EQ(view.getSelectedIndex(), 5);
    EXPECT_TRUE(view.setItemSelected(40, true));  // no such row: nothing happens
    EXPECT_EQ(view.getSelectedIndex(), 5);
  });
}

TEST(ListView, ClicksReachTheDialog) {
  QUILLORA_NEEDS_UI();
  test::ControlTestDialog dialog;
  test::runInDialog(dialog, 400, 240, [](test::ControlTestDialog& dialog) {
    wxListCtrl* list = makeList(dialog, wxLC_SINGLE_SEL);
    ListView view;
    ASSERT_TRUE(dialog.attachControl(kListId, view));
    view.insertColumn(0, {LVCF_TEXT | LVCF_WIDTH, LVCFMT_LEFT, 300, "Text"});
    for (int i = 0; i < 3; ++i) view.insertItem(row(i, "row", 100 + i));
    int clickedRow = -2;
    dialog.onNotifyHook = [&](uintptr_t, NotifyHeader* header) {
      if (header->code == NM_CLICK) clickedRow = reinterpret_cast<ListViewNotify*>(header)->item;
    };
    test::pumpEvents();

    // A click on row 1, given to the window that draws the rows (the pointer itself is
    // shared with other tests that run at the same time).
    wxWindow* rows = view.rowsWindow();
    ASSERT_NE(rows, nullptr);
    EXPECT_NE(rows, list);  // the toolkit draws the rows in a child window
    // Below the header once the list is laid out.
    ASSERT_TRUE(test::pumpUntil([&] { return rows->GetPosition().y > 0; }));
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(1, rect));  // in the list's coordinates
    // GetItemRect counts from the list's corner, but the event needs a point in the rows' window,
    // so that window's position is taken off. A row at y 50, 20 high, with the rows' window at y
    // 30, gives 50 + 10 - 30 = 30.
    const wxPoint inRow = rect.GetPosition() + wxPoint(20, rect.height / 2) - rows->GetPosition();
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(inRow);
      mouse.SetEventObject(rows);
      mouse.m_leftDown = type == wxEVT_LEFT_DOWN;
      rows->GetEventHandler()->ProcessEvent(mouse);
    }
    ASSERT_TRUE(test::pumpUntil([&] { return dialog.notifyCount(NM_CLICK) > 0; }));
    EXPECT_EQ(clickedRow, 1);
    EXPECT_EQ(view.getSelectedIndex(), 1);
    EXPECT_GE(dialog.notifyCount(LVN_ITEMCHANGED), 1);
    EXPECT_EQ(dialog.notifications.back().controlId, static_cast<uintptr_t>(kListId));
    EXPECT_EQ(dialog.notifications.back().from, list);
  });
}
