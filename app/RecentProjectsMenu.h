#pragma once
#include <cstddef>
#include <cstdint>

#include "app/RecentProjectsList.h"
#include "foundation/util/Menu.h"

class wxMenu;

namespace quillora {

// The File menu's submenu of recent projects, fed by the main window's working copy of
// the list (most recent first). Item i has the command id first id + i.
class RecentProjectsMenu {
 public:
  static constexpr int kFirstCommandId = 5000;
  // A longer path is shown shortened in the middle: the menu must fit the screen.
  static constexpr size_t kMaxShownCharacters = 100;

  RecentProjectsMenu() = default;

  // Makes a submenu (data = the submenu id, title "tt") the submenu of the parent's item
  // at the position, which keeps its text and takes the submenu id. False when the parent
  // has no item there.
  bool attach(wxMenu* parent, int position, int submenuId, int firstCommandId);
  // One item per shown entry, its text the entry's absolute path (shortened when long).
  bool rebuild();
  // The entry behind a command of the submenu; null for any other command.
  const PathString* pathForCommand(int commandId) const;
  void setMaximum(int32_t maximum, bool rebuildMenu);
  bool addProject(const PathString& path, bool rebuildMenu);
  // Takes a project that is gone out of the list; false when it was not there.
  bool removeProject(const PathString& path, bool rebuildMenu);
  void loadFrom(const RecentProjectsList& preferencesList) { list_.copyFrom(preferencesList); }
  void storeInto(RecentProjectsList& preferencesList) const { preferencesList.copyFrom(list_); }

  const RecentProjectsList& list() const { return list_; }
  const Menu& menu() const { return menu_; }
  int firstCommandId() const { return firstCommandId_; }

 private:
  int firstCommandId_ = kFirstCommandId;
  RecentProjectsList list_;
  Menu menu_;
};

}  // namespace quillora
