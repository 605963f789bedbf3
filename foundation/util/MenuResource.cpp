/*
 * Finds menu templates and accelerator tables by id, builds a menu bar from a template and matches
 * key events against a table. A template is a flat list of rows, so its nesting is rebuilt with a
 * stack of open menus: a popup row pushes one, and an end row pops it and attaches it to its
 * parent or the bar. Menu items get their ids through toWxId, while findAccelerator returns the
 * table's command id unchanged.
 */
#include "foundation/util/MenuResource.h"

#include <wx/event.h>
#include <wx/menu.h>

#include <cctype>
#include <vector>

#include "foundation/util/Menu.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

const MenuTemplate* findMenuTemplate(int id) {
  for (const MenuTemplate& row : menuTemplateRows()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const AcceleratorTable* findAcceleratorTable(int id) {
  for (const AcceleratorTable& row : acceleratorTableRows()) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

wxMenuBar* loadMenuBar(int templateId) {
  const MenuTemplate* menu = findMenuTemplate(templateId);
  if (!menu) return nullptr;
  auto* bar = new wxMenuBar;
  // The menus being filled, outermost first; the bar takes a top-level menu at its end.
  std::vector<std::pair<wxMenu*, wxString>> open;
  for (const MenuTemplateItem& item : menu->items) {
    const wxString text = toWxString(item.text ? item.text : "");
    switch (item.kind) {
      case MenuTemplateItem::kPopup:
        open.emplace_back(new wxMenu, text);
        break;
      case MenuTemplateItem::kEnd:
        if (open.empty()) break;
        {
          // Copied out and popped first, so that back() is then the parent menu.
          auto [finished, title] = open.back();
          open.pop_back();
          if (open.empty())
            bar->Append(finished, title);
          else
            open.back().first->AppendSubMenu(finished, title);
        }
        break;
      case MenuTemplateItem::kSeparator:
        // A row outside any popup has no menu to go into and is skipped.
        if (!open.empty()) open.back().first->AppendSeparator();
        break;
      case MenuTemplateItem::kItem:
        if (!open.empty()) open.back().first->Append(toWxId(item.id), text);
        break;
    }
  }
  // An unterminated template still gives its menus rather than leaking them.
  while (!open.empty()) {
    // With two popups left open, the inner joins the outer, then the outer joins the bar.
    auto [finished, title] = open.back();
    open.pop_back();
    if (open.empty())
      bar->Append(finished, title);
    else
      open.back().first->AppendSubMenu(finished, title);
  }
  return bar;
}

// Ctrl+S may arrive as 's', 'S' or 19; each ends as 'S', the last through 'A' + 19 - 1. With Shift
// also held the modifiers are 5, so an entry with 4 does not match.
int findAccelerator(const AcceleratorTable& table, const wxKeyEvent& event) {
  int modifiers = 0;
  if (event.ShiftDown()) modifiers |= Menu::kShift;
  if (event.RawControlDown()) modifiers |= Menu::kCtrl;
  if (event.AltDown()) modifiers |= Menu::kAlt;
  int key = event.GetKeyCode();
  if (key >= 'a' && key <= 'z') key = std::toupper(key);
  // With Ctrl held the toolkit may report a letter as its control character.
  if ((modifiers & Menu::kCtrl) && key >= 1 && key <= 26) key = 'A' + key - 1;
  for (const AcceleratorEntry& entry : table.entries) {
    if (entry.key == key && entry.modifiers == modifiers) return entry.commandId;
  }
  return 0;
}

}  // namespace quillora
