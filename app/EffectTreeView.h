#pragma once
#include <wx/imaglist.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/ui/TreeView.h"
#include "foundation/util/PathString.h"
#include "foundation/util/Signal.h"

namespace quillora {

class TextEffect;

// A folder of the effect tree: its full path and its name (the path's last component).
struct FileEntry {
  PathString path;
  PathString name;
  void setPath(const PathString& fullPath);
};

// The tree of the Effects window (control 1037): folders and the effects loaded from the
// effect files under them. The tree owns its entries and folder records; the effects
// belong to the effect registry. Items are only ever added, and the tree indexes them as
// they are: the user's folder may hold tens of thousands of saved effects, and a scan that
// walked the tree for each file would take minutes.
class EffectTreeView : public TreeView {
 public:
  static constexpr int kId = 1037;
  // Icon indexes in the image list, in the order of their resources 213, 214, 215, 258.
  static constexpr int kFolderIcon = 0;
  static constexpr int kEffectIcon = 2;
  static constexpr int kUserEffectIcon = 3;
  static constexpr int kIconIds[] = {213, 214, 215, 258};

  struct Entry {
    enum Kind { kEffect = 0, kFolder = 1 };
    void* pointer = nullptr;
    Kind kind = kEffect;
    TextEffect* effect() const { return kind == kEffect ? static_cast<TextEffect*>(pointer) : nullptr; }
    FileEntry* folder() const { return kind == kFolder ? static_cast<FileEntry*>(pointer) : nullptr; }
  };

  EffectTreeView() = default;
  ~EffectTreeView() override;

  // Binds the tree (a new one, empty) and gives it the four icons.
  bool onAttached() override;
  // Folders before effects; folders by name, effects by effect name, both ignoring case.
  int compareItems(intptr_t value1, intptr_t value2, intptr_t sortParameter) override;
  // Both fire selectionChanged with the item's entry (null for none).
  void onSelectionChanged(TreeItem item) override;
  void onDoubleClick(TreeItem item) override;

  // Appends a folder item under the parent (null: the root).
  TreeItem addFolder(TreeItem parent, const PathString& path);
  // Appends an effect item with the text and icon under the parent.
  TreeItem addEffect(TreeItem parent, TextEffect* effect, const std::string& text, int icon);
  // The entry of an item; null for none.
  Entry* entryOf(TreeItem item) const;
  // The folder item under the parent named so (by the folder's name); null when none.
  TreeItem findFolder(TreeItem parent, const std::string& name) const;
  // The item of the effect whose name equals the name ignoring case; of several, the one
  // added first (which is also the first depth first: later ones are appended at the root).
  TreeItem findEffect(const std::string& name) const;
  // The item's text and icon index (for tests and the window's checks).
  std::string itemText(TreeItem item) const;
  int itemIcon(TreeItem item) const;

  // Fired with the Entry* of the newly selected or double-clicked item.
  Signal selectionChanged;

 private:
  TreeItem insert(TreeItem parent, Entry* entry, const std::string& text, int icon);

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<FileEntry>> folders_;
  std::unique_ptr<wxImageList> icons_;
  // Effect items by their name with ASCII letters folded, as findEffect compares them.
  std::unordered_map<std::string, TreeItem> effectItems_;
  // Folder items by their parent item and name.
  std::map<std::pair<void*, std::string>, TreeItem> folderItems_;
};

}  // namespace quillora
