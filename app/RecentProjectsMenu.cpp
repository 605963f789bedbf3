/*
 * Shows the list of recent projects as a submenu and leads a chosen command back to its path.
 * Command ids are positions in the list, so menu and list must agree: after loadFrom(), or a
 * change made with rebuildMenu false, the items are stale until rebuild() runs.
 */
#include "app/RecentProjectsMenu.h"

#include <wx/menu.h>

#include <string>

#include "foundation/util/Utf8Prefix.h"
#include "foundation/util/WxIds.h"

namespace quillora {

bool RecentProjectsMenu::attach(wxMenu* parent, int position, int submenuId, int firstCommandId) {
  if (!parent || position < 0 || static_cast<size_t>(position) >= parent->GetMenuItemCount()) return false;
  // Created before the old item is touched, so that a failure leaves the parent menu as it was.
  if (!menu_.create(static_cast<uint32_t>(submenuId), "tt", false)) return false;
  firstCommandId_ = firstCommandId;
  // The toolkit gives an item its submenu only when the item is made: the old item is
  // replaced by one with the same text.
  wxMenuItem* old = parent->FindItemByPosition(position);
  // Label and help are copied first, because Destroy() deletes the item they come from.
  const wxString text = old->GetItemLabel();
  const wxString help = old->GetHelp();
  parent->Destroy(old);
  // In wxWidgets a menu owns its submenus, so the handle is released to the parent.
  parent->Insert(position, toWxId(submenuId), text, menu_.releaseHandle(), help);
  return true;
}

bool RecentProjectsMenu::rebuild() {
  // Before attach() there is no menu to fill, which counts as success.
  if (!menu_.handle()) return true;
  menu_.removeAllItems();
  const size_t shown = list_.shownCount();
  for (size_t i = 0; i < shown; ++i) {
    menu_.addUtf8Item(firstCommandId_ + static_cast<int>(i),
                      utf8ShortenedInTheMiddle(list_.entries()[i].toAbsolute().str(), kMaxShownCharacters));
  }
  return true;
}

const PathString* RecentProjectsMenu::pathForCommand(int commandId) const {
  const int count = menu_.getItemCount();
  // With first id 5000 and three items, 5000 to 5002 pass and 5003 does not.
  if (commandId < firstCommandId_ || count <= 0 || commandId >= firstCommandId_ + count) return nullptr;
  const size_t index = static_cast<size_t>(commandId - firstCommandId_);
  // The list may have become shorter than the menu since the last rebuild.
  if (index >= list_.entries().size()) return nullptr;
  // The pointer leads into the list itself: adding, removing or loading projects can invalidate
  // it, so copy the path before such a call.
  return &list_.entries()[index];
}

void RecentProjectsMenu::setMaximum(int32_t maximum, bool rebuildMenu) {
  list_.setMaximum(maximum);
  if (rebuildMenu) rebuild();
}

bool RecentProjectsMenu::addProject(const PathString& path, bool rebuildMenu) {
  const bool added = list_.add(path);
  if (rebuildMenu) rebuild();
  return added;
}

bool RecentProjectsMenu::removeProject(const PathString& path, bool rebuildMenu) {
  const bool removed = list_.remove(path);
  if (rebuildMenu) rebuild();
  return removed;
}

}  // namespace quillora
