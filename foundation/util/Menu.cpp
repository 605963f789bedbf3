/*
 * Builds and edits a wxMenu that the object either owns or merely points at. The operations work
 * through handle_, while owned_ only decides who deletes the menu: create sets both, and
 * releaseHandle empties owned_ alone. Without a menu, adding and enabling fail, but clearing
 * succeeds because there is nothing to remove.
 */
#include "foundation/util/Menu.h"

#include <wx/menu.h>

#include <cstring>
#include <string>

#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

Menu::Menu(wxMenu* handle) : handle_(handle), attached_(handle != nullptr) {}

Menu::~Menu() = default;

bool Menu::create(uint32_t menuData, const char* title, bool popup) {
  std::strncpy(title_, title ? title : "", kTitleSize - 1);
  // strncpy writes no NUL when the title has 255 characters or more.
  title_[kTitleSize - 1] = '\0';
  owned_ = std::make_unique<wxMenu>();
  handle_ = owned_.get();
  attached_ = false;
  popup_ = popup;
  handle_->SetClientData(reinterpret_cast<void*>(static_cast<uintptr_t>(menuData)));
  return true;
}

// The object may go on using handle_ only while the new owner keeps the menu alive.
wxMenu* Menu::releaseHandle() {
  owned_.release();
  return handle_;
}

uint32_t Menu::menuData(const wxMenu* menu) {
  return menu ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(menu->GetClientData())) : 0;
}

int Menu::getItemCount() const {
  return handle_ ? static_cast<int>(handle_->GetMenuItemCount()) : -1;
}

bool Menu::addItem(int commandId, const char* text, int modifiers, char key, int /*reserved*/) {
  if (!handle_) return false;
  std::string label = text ? text : "";
  // Ctrl and Shift (4 + 1 = 5) with 'S' turn "Save" into "Save", a tab and "Ctrl+Shift+S"; without
  // modifiers the key is ignored.
  if (modifiers != 0) {
    std::string shortcut;
    auto addWord = [&](const char* word) {
      if (!shortcut.empty()) shortcut += '+';
      shortcut += word;
    };
    if (modifiers & kCtrl) addWord("Ctrl");
    if (modifiers & kAlt) addWord("Alt");
    if (modifiers & kShift) addWord("Shift");
    if (key != 0) {
      shortcut += '+';
      shortcut += key;
    }
    label += '\t';
    label += shortcut;
  }
  return handle_->Insert(handle_->GetMenuItemCount(), toWxId(commandId), toWxString(label)) != nullptr;
}

bool Menu::addUtf8Item(int commandId, std::string_view text) {
  if (!handle_) return false;
  wxString label = utf8ToWxString(text);
  label.Replace("&", "&&");
  label.Replace("\t", " ");
  return handle_->Insert(handle_->GetMenuItemCount(), toWxId(commandId), label) != nullptr;
}

bool Menu::removeAllItems() {
  if (!handle_) return true;
  // The remaining items move up as each one goes, so position 0 is always the next to destroy.
  for (size_t n = handle_->GetMenuItemCount(); n > 0; --n) handle_->Destroy(handle_->FindItemByPosition(0));
  return true;
}

bool Menu::enableItem(int idOrPosition, bool byPosition, bool enabled) {
  if (!handle_) return false;
  wxMenuItem* item = nullptr;
  if (byPosition) {
    if (idOrPosition < 0 || static_cast<size_t>(idOrPosition) >= handle_->GetMenuItemCount()) return false;
    item = handle_->FindItemByPosition(idOrPosition);
  } else {
    // An id is also looked for in submenus, whereas a position counts only this menu's own items.
    item = handle_->FindItem(toWxId(idOrPosition));
  }
  if (!item) return false;
  item->Enable(enabled);
  return true;
}

}  // namespace quillora
