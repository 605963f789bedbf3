#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ui/Control.h"
#include "foundation/ui/WindowMessage.h"

class wxMouseEvent;
class wxListEvent;

namespace quillora {

// Masks of a column description.
inline constexpr unsigned LVCF_FMT = 0x0001;
inline constexpr unsigned LVCF_WIDTH = 0x0002;
inline constexpr unsigned LVCF_TEXT = 0x0004;
inline constexpr unsigned LVCF_SUBITEM = 0x0008;
inline constexpr unsigned LVCF_IMAGE = 0x0010;
inline constexpr unsigned LVCF_ORDER = 0x0020;
// Column formats.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
// Masks of an item description.
inline constexpr unsigned LVIF_TEXT = 0x0001;
inline constexpr unsigned LVIF_IMAGE = 0x0002;
inline constexpr unsigned LVIF_PARAM = 0x0004;
inline constexpr unsigned LVIF_STATE = 0x0008;
// Item states.
inline constexpr unsigned LVIS_FOCUSED = 0x0001;
inline constexpr unsigned LVIS_SELECTED = 0x0002;
// The one extended style the list uses: the whole row is selected.
inline constexpr uint32_t LVS_EX_FULLROWSELECT = 0x0020;
// Notification of a changed row state (selection), beside NM_CLICK and NM_DBLCLK.
inline constexpr int LVN_ITEMCHANGED = -101;

// A report column to insert. Without a text pointer the text is the string-table entry
// of textStringId.
struct ListViewColumn {
  unsigned mask = 0;
  int format = LVCFMT_LEFT;
  int width = 0;
  const char* text = nullptr;  // in the code page
  uint32_t textStringId = 0;
  int maxTextLength = 0;
  int subItem = 0;
  int image = 0;
  int order = 0;
};

// A row (item 0 of a row) or a cell (a sub-item) to insert or set.
struct ListViewItem {
  unsigned mask = 0;
  int item = 0;
  int subItem = 0;
  unsigned state = 0;
  unsigned stateMask = 0;
  const char* text = nullptr;  // in the code page
  int maxTextLength = 0;
  int image = 0;
  intptr_t param = 0;  // the row's item data
};

// What WM_NOTIFY carries for a list: the header and the row concerned (-1 for none).
struct ListViewNotify {
  NotifyHeader header;
  int item = -1;
  int subItem = 0;
  unsigned newState = 0;
  unsigned oldState = 0;
  intptr_t param = 0;
};

// The owner's records behind the rows and columns.
struct ListViewRow {
  std::vector<std::string> cells;
};
struct ListViewColumnRecord {
  std::string text;
};

// A report list (the Text page's list of text items). Clicks and selection changes
// reach the parent dialog as WM_NOTIFY: NM_CLICK, NM_DBLCLK and LVN_ITEMCHANGED.
class ListView : public Control {
 public:
  ListView() = default;
  // deleteAllItems, then the column records go.
  ~ListView() override;

  // Full-row selection; column count := 0.
  bool onAttached() override;

  // The new column's index (counted), or -1.
  int insertColumn(int index, const ListViewColumn& column);
  // The new row's index, or -1 (a sub-item can't be inserted, only set).
  int insertItem(const ListViewItem& item);
  // Sets a cell's text; false when the row or column does not exist.
  bool setItem(const ListViewItem& item);
  // The first selected row from the top; -1 when none.
  int getSelectedIndex() const;
  // Sets or clears the selected state of the row only. True.
  bool setItemSelected(int index, bool selected);
  // Removes every row; only then are the row records freed. False when the list refuses.
  bool deleteAllItems();

  int columnCount() const { return columnCount_; }
  uint32_t extendedStyle() const { return extendedStyle_; }
  std::vector<ListViewRow>& rows() { return rows_; }
  std::vector<ListViewColumnRecord>& columns() { return columns_; }
  // Where the clicks on the rows arrive.
  wxWindow* rowsWindow() const { return boundWindow_.get(); }

 private:
  void unbindEvents();
  void onMouseUp(wxMouseEvent& event);
  void onMouseDoubleClick(wxMouseEvent& event);
  void onSelectionChanged(wxListEvent& event);
  void notify(int code, int item);

  std::vector<ListViewRow> rows_;
  std::vector<ListViewColumnRecord> columns_;
  int columnCount_ = 0;
  uint32_t extendedStyle_ = 0;
  wxWeakRef<wxWindow> boundWindow_;  // where the mouse handlers are bound
  wxWeakRef<wxWindow> boundList_;
};

}  // namespace quillora
