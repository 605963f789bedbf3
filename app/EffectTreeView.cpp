/*
 * Builds and queries a tree whose items each carry a pointer to an entry, which in turn points to
 * a folder record or an effect. Adding an item stores that pointer in it and, once the insertion
 * has succeeded, records the item in a lookup map. Sorting and the selection signal read the
 * pointer back from the item, while the find methods use only the maps. Attaching empties both
 * maps, so it has to come before anything is added.
 */
#include "app/EffectTreeView.h"

#include <wx/icon.h>

#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/util/IconResource.h"

namespace quillora {

namespace {

int compareIgnoringCase(const std::string& a, const std::string& b) {
  const size_t length = std::min(a.size(), b.size());
  for (size_t i = 0; i < length; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal common part the shorter string goes first: "Fade" (4) before "fade in" (7).
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A parent as the tree takes it: a null item stands for the root.
void* parentKey(TreeItem parent) {
  // Both spellings of the root give one key, so a folder added under TVI_ROOT is also found with a
  // null parent.
  return (parent.IsOk() ? parent : TVI_ROOT).GetID();
}

}  // namespace

void FileEntry::setPath(const PathString& fullPath) {
  path = fullPath;
  name = fullPath.getFileName(false);
}

// This body runs before the members are destroyed, so icons_ is still alive while the tree lets go
// of it.
EffectTreeView::~EffectTreeView() {
  // The image list goes with this object; the toolkit's tree must not draw from it after.
  setImageList(nullptr);
}

bool EffectTreeView::onAttached() {
  if (!TreeView::onAttached()) return false;
  effectItems_.clear();
  folderItems_.clear();
  icons_ = std::make_unique<wxImageList>(16, 16, true, 4);
  setImageList(icons_.get());
  for (const int id : kIconIds) {
    std::unique_ptr<wxIcon> icon;
    // A missing icon still takes its place, so that the indexes stay right.
    if (!loadIconResource(id, icon) || !icon || !icon->IsOk()) icon = std::make_unique<wxIcon>();
    // If resource 214 fails, a blank bitmap takes index 1 and 215 still lands on index 2,
    // kEffectIcon.
    if (icon->IsOk())
      addIcon(*icon);
    else
      icons_->Add(wxBitmap(16, 16));
  }
  return true;
}

int EffectTreeView::compareItems(intptr_t value1, intptr_t value2, intptr_t) {
  const auto* first = reinterpret_cast<const Entry*>(value1);
  const auto* second = reinterpret_cast<const Entry*>(value2);
  if (!first || !second) return 0;
  if (first->kind != second->kind) return first->kind == Entry::kFolder ? -1 : 1;
  if (first->kind == Entry::kFolder)
    return compareIgnoringCase(first->folder()->name, second->folder()->name);
  // Compares the effect's own name, not the item's text, so a prefix such as "12 - " has no say in
  // the order.
  return compareIgnoringCase(first->effect()->name, second->effect()->name);
}

void EffectTreeView::onSelectionChanged(TreeItem item) {
  selectionChanged.fire(reinterpret_cast<Signal::Value>(entryOf(item)));
}

void EffectTreeView::onDoubleClick(TreeItem item) {
  // A double click on the item already selected fires again, so the Effects window hands the same
  // effect to its host once more.
  selectionChanged.fire(reinterpret_cast<Signal::Value>(entryOf(item)));
}

TreeItem EffectTreeView::insert(TreeItem parent, Entry* entry, const std::string& text, int icon) {
  TreeViewInsert insert;
  insert.parent = parent.IsOk() ? parent : TVI_ROOT;
  insert.insertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.text = const_cast<char*>(text.c_str());
  insert.item.param = reinterpret_cast<intptr_t>(entry);
  insert.item.image = icon;
  // The same icon for both states keeps the picture unchanged when the item is selected.
  insert.item.selectedImage = icon;
  return insertItem(insert);
}

TreeItem EffectTreeView::addFolder(TreeItem parent, const PathString& path) {
  auto folder = std::make_unique<FileEntry>();
  folder->setPath(path);
  auto entry = std::make_unique<Entry>();
  entry->pointer = folder.get();
  entry->kind = Entry::kFolder;
  const TreeItem item = insert(parent, entry.get(), folder->name, kFolderIcon);
  // On failure the folder record and entry are freed here, and neither map nor vector has changed.
  if (!item.IsOk()) return item;
  // The name is kept with its case, so "Fire" and "fire" are two folders although they sort as
  // equal. A repeated key keeps its first item.
  folderItems_.try_emplace({parentKey(parent), folder->name.str()}, item);
  // Moving the owners leaves the objects where they are, so the pointers held by the item and the
  // entry stay valid, also when the vectors grow.
  folders_.push_back(std::move(folder));
  entries_.push_back(std::move(entry));
  return item;
}

TreeItem EffectTreeView::addEffect(TreeItem parent, TextEffect* effect, const std::string& text, int icon) {
  if (!effect) return TreeItem();
  auto entry = std::make_unique<Entry>();
  entry->pointer = effect;
  entry->kind = Entry::kEffect;
  const TreeItem item = insert(parent, entry.get(), text, icon);
  if (!item.IsOk()) return item;
  // The key is a copy of the name at this moment; renaming the effect later would leave it listed
  // under the old one.
  effectItems_.try_emplace(EffectRegistry::foldedName(effect->name), item);
  entries_.push_back(std::move(entry));
  return item;
}

EffectTreeView::Entry* EffectTreeView::entryOf(TreeItem item) const {
  if (!item.IsOk()) return nullptr;
  TreeViewItem record;
  record.mask = TVIF_PARAM;
  record.item = item;
  if (!getItem(record)) return nullptr;
  return reinterpret_cast<Entry*>(record.param);
}

TreeItem EffectTreeView::findFolder(TreeItem parent, const std::string& name) const {
  const auto found = folderItems_.find({parentKey(parent), name});
  return found == folderItems_.end() ? TreeItem() : found->second;
}

TreeItem EffectTreeView::findEffect(const std::string& name) const {
  const auto found = effectItems_.find(EffectRegistry::foldedName(name));
  return found == effectItems_.end() ? TreeItem() : found->second;
}

std::string EffectTreeView::itemText(TreeItem item) const {
  char text[600] = "";
  TreeViewItem record;
  record.mask = TVIF_TEXT;
  record.item = item;
  record.text = text;
  record.textMax = sizeof text;
  return getItem(record) ? std::string(text) : std::string();
}

int EffectTreeView::itemIcon(TreeItem item) const {
  TreeViewItem record;
  record.mask = TVIF_IMAGE;
  record.item = item;
  // -1 marks a failed read, since 0 is a real index, kFolderIcon.
  return getItem(record) ? record.image : -1;
}

}  // namespace quillora
