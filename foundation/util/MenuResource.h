#pragma once
#include <cstdint>
#include <span>

class wxKeyEvent;
class wxMenuBar;

namespace quillora {

// One row of a menu template, in order: a popup opens a submenu that runs to its end row;
// items carry a command id and their text (a tab before the shown shortcut).
struct MenuTemplateItem {
  enum Kind : uint8_t { kItem, kSeparator, kPopup, kEnd };
  Kind kind = kItem;
  int id = 0;
  const char* text = "";
};

struct MenuTemplate {
  int id = 0;
  std::span<const MenuTemplateItem> items;
};

// One key of an accelerator table: modifiers (the Menu flags kShift, kCtrl, kAlt), the key
// as the toolkit codes it (upper-case letters for letter keys) and the command it sends.
struct AcceleratorEntry {
  int modifiers = 0;
  int key = 0;
  int commandId = 0;
};

struct AcceleratorTable {
  int id = 0;
  std::span<const AcceleratorEntry> entries;
};

// The program's menus and accelerator tables, kept as data in resources/MenuTable.cpp.
std::span<const MenuTemplate> menuTemplateRows();
std::span<const AcceleratorTable> acceleratorTableRows();

// Null when there is no such template or table.
const MenuTemplate* findMenuTemplate(int id);
const AcceleratorTable* findAcceleratorTable(int id);

// A menu bar built from the template: one menu per top-level popup, command ids mapped
// into the toolkit's free range. Null when there is no such template.
wxMenuBar* loadMenuBar(int templateId);

// The command of the key event in the table; 0 when the table has no such key. Only
// Shift, Ctrl and Alt count, and they must match exactly.
int findAccelerator(const AcceleratorTable& table, const wxKeyEvent& event);

}  // namespace quillora
