#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class wxMenu;

namespace quillora {

// A menu: a wxMenu with the program's own command ids, a title and a 32-bit value that
// identifies the menu to whoever receives it (the "menu data").
//
// A menu made by create is owned by this object until releaseHandle hands it to a
// parent menu or menu bar; the object keeps using it afterwards. A handle given to the
// constructor is only attached, never deleted.
class Menu {
 public:
  // Modifier flags of addItem.
  static constexpr int kShift = 1;
  static constexpr int kCtrl = 4;
  static constexpr int kAlt = 0x10;
  static constexpr int kTitleSize = 256;  // at most 255 characters and a NUL

  explicit Menu(wxMenu* handle = nullptr);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Copies up to 255 characters of the title and makes a new menu holding the data. A
  // popup menu and a menu for a bar are alike in wxWidgets; the flag is kept.
  bool create(uint32_t menuData, const char* title, bool popup);

  wxMenu* handle() const { return handle_; }
  wxMenu* releaseHandle();
  const char* title() const { return title_; }
  bool attached() const { return attached_; }
  bool popup() const { return popup_; }
  // The data given to create (also kept on the wxMenu as its client data).
  static uint32_t menuData(const wxMenu* menu);

  // -1 when there is no menu.
  int getItemCount() const;

  // Appends an item with the text, and when modifiers are given a tab and the shortcut
  // ("Ctrl+Alt+Shift", then "+" and the key when there is one).
  bool addItem(int commandId, const char* text, int modifiers, char key, int reserved = 0);
  // Appends an item whose text is UTF-8 (a file's name), shown as it stands: no '&'
  // marks a mnemonic and no tab starts a shortcut.
  bool addUtf8Item(int commandId, std::string_view text);
  bool removeAllItems();
  // False when there is no such item.
  bool enableItem(int idOrPosition, bool byPosition, bool enabled);

 private:
  wxMenu* handle_ = nullptr;
  std::unique_ptr<wxMenu> owned_;
  char title_[kTitleSize] = {};
  bool attached_ = false;
  bool popup_ = false;
};

}  // namespace quillora
