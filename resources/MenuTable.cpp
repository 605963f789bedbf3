// The program's menus and accelerator tables: menu 207 of the main window and its
// accelerator table 128.
#include <wx/defs.h>

#include "foundation/util/Menu.h"
#include "foundation/util/MenuResource.h"

namespace quillora {

namespace {

using Row = MenuTemplateItem;
constexpr auto kPopup = MenuTemplateItem::kPopup;
constexpr auto kEnd = MenuTemplateItem::kEnd;
constexpr auto kItem = MenuTemplateItem::kItem;
constexpr auto kSeparator = MenuTemplateItem::kSeparator;

// Menu 207: File, Edit, Effect (position 2) and Help, each opened by its own Alt key (F, E,
// C, H): menus sharing a letter would open in turn. The File menu's "Recent Projects..."
// (position 11) becomes the recent-projects submenu.
constexpr Row kMainMenuItems[] = {
    {kPopup, 0, "&File"},
    {kItem, 57600, "New Project\tCtrl+N"},
    {kItem, 57601, "Open Project\tCtrl+O"},
    {kItem, 57603, "Save Project\tCtrl+S"},
    {kItem, 32775, "Save Project As...\tShift+Ctrl+S"},
    {kSeparator, 0, ""},
    {kItem, 32780, "Export SWF...\tCtrl+E"},
    {kItem, 32781, "Export FLA...\tShift+Ctrl+E"},
    {kSeparator, 0, ""},
    {kItem, 32782, "Publish Settings..."},
    {kItem, 32783, "Publish"},
    {kSeparator, 0, ""},
    {kItem, 32800, "Recent Projects..."},
    {kSeparator, 0, ""},
    {kItem, 32776, "Exit\tCtrl+Q"},
    {kEnd, 0, ""},
    {kPopup, 0, "&Edit"},
    {kItem, 57635, "Cut\tCtrl+X"},
    {kItem, 57634, "Copy\tCtrl+C"},
    {kItem, 57637, "Paste\tCtrl+V"},
    {kSeparator, 0, ""},
    {kItem, 32787, "Select All\tCtrl+A"},
    {kSeparator, 0, ""},
    {kItem, 32788, "Preferences..."},
    {kEnd, 0, ""},
    {kPopup, 0, "Effe&ct"},
    {kItem, 32803, "Text Effects..."},
    {kItem, 32797, "Text Effect Properties..."},
    {kSeparator, 0, ""},
    {kItem, 32798, "Preview All\tCtrl+P"},
    {kItem, 32799, "Preview Text\tShift+Ctrl+P"},
    {kSeparator, 0, ""},
    {kItem, 32804, "Set Effect Default Settings"},
    {kItem, 32805, "Save As New Effect..."},
    {kEnd, 0, ""},
    {kPopup, 0, "&Help"},
    {kItem, 32789, "Quillora Help"},
    {kSeparator, 0, ""},
    {kItem, 32790, "About Quillora..."},
    {kEnd, 0, ""},
};

constexpr MenuTemplate kMenus[] = {
    {207, kMainMenuItems},
};

constexpr int kCtrl = Menu::kCtrl;
constexpr int kShift = Menu::kShift;
constexpr int kAlt = Menu::kAlt;

// Table 128: the main window's keys, active in every window of the program.
constexpr AcceleratorEntry kMainAccelerators[] = {
    {kCtrl, 'C', 57634},          {kCtrl, 'E', 32780},         {kCtrl | kShift, 'E', 32781},
    {kCtrl, 'N', 57600},          {kCtrl, 'O', 57601},         {kCtrl, 'P', 32798},
    {kCtrl | kShift, 'P', 32799}, {kCtrl, 'Q', 32776},         {kCtrl, 'S', 57603},
    {kAlt | kShift, 'S', 32775},  {kCtrl, 'V', 57637},         {kAlt, WXK_BACK, 57643},
    {kShift, WXK_DELETE, 57635},  {0, WXK_F6, 57680},          {kShift, WXK_F6, 57681},
    {kCtrl, WXK_INSERT, 57634},   {kShift, WXK_INSERT, 57637}, {kCtrl, 'X', 57635},
    {kCtrl, 'Z', 57643},
};

constexpr AcceleratorTable kAcceleratorTables[] = {
    {128, kMainAccelerators},
};

}  // namespace

std::span<const MenuTemplate> menuTemplateRows() {
  return kMenus;
}

std::span<const AcceleratorTable> acceleratorTableRows() {
  return kAcceleratorTables;
}

}  // namespace quillora
