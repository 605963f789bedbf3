#include "app/EffectsWindow.h"

#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/PageHost.h"
#include "app/Preferences.h"
#include "app/ProgramIcon.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/UserFolders.h"

namespace quillora {

namespace {

PathString& effectFolderOverride() {
  static PathString folder;
  return folder;
}

}  // namespace

EffectsWindow::EffectsWindow(PageHost* host) : host_(host) {}

EffectsWindow::~EffectsWindow() {
  fxProperties_.showEffect(nullptr);
  fxProperties_.destroyWindow();
}

PathString EffectsWindow::programEffectFolder() {
  if (!effectFolderOverride().empty()) return effectFolderOverride();
  PathString folder;
  folder.setInProgramFolder("FX");
  return folder;
}

void EffectsWindow::setProgramEffectFolder(const PathString& folder) {
  effectFolderOverride() = folder;
}

PathString EffectsWindow::userEffectFolder() {
  const std::filesystem::path base = userBaseFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return PathString();
  return PathString((base / "quillora" / "FX").string());
}

bool EffectsWindow::create(const AppModule& module, wxWindow* owner) {
  return createModeless(module, kTemplateId, owner, 0);
}

bool EffectsWindow::onInitDialog() {
  setProgramIcon(window());
  attachControl(EffectTreeView::kId, tree_);
  attachControl(kAutoPreviewId, autoPreview_);
  fxProperties_.create(AppModule::instance(), ownerWindow(), this);
  fillTree();
  tree_.selectionChanged.addListener(
      [this](Signal::Value value) { onEffectSelected(reinterpret_cast<EffectTreeView::Entry*>(value)); });
  // FX Properties follows once the server has the window's new place and size: the
  // toolkit tells of a new size before the server has it.
  wxWeakRef<wxWindow> self(window());
  onToolkitEvent(window(), "configure-event", [self] {
    auto* effects = self ? dynamic_cast<EffectsWindow*>(Dialog::fromWindow(self.get())) : nullptr;
    if (effects) effects->fxProperties_.effectsWindowChanged();
  });
  // Client sizes: the window's frame is known only once the window manager has put it
  // on the screen, and would count as room gained.
  const wxSize client = window()->GetClientSize();
  windowRect_ = Rect{0, 0, client.x, client.y};
  tree_.getWindowRect(treeRect_);
  autoPreview_.resetContent();
  autoPreview_.addString("None");
  autoPreview_.addString("Current Text");
  autoPreview_.addString("All Text");
  const int32_t mode = preferences().autoPreview;
  autoPreview_.setCurSel(mode == Preferences::kAutoPreviewText      ? 1
                         : mode == Preferences::kAutoPreviewAllText ? 2
                                                                    : 0);
  return true;
}

bool EffectsWindow::fillTree() {
  loadedCount_ = 0;
  notListed_.clear();
  const PathString folder = programEffectFolder();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder.str(), error)) return false;
  scanFolder(folder, TVI_ROOT);
  // The user's own effects join the program's; folders of the same name merge.
  const PathString own = userEffectFolder();
  // What another user could have put there is not the person's to apply.
  if (!own.empty() && std::filesystem::is_directory(own.str(), error) && OwnPlace().folder(own))
    scanFolder(own, TVI_ROOT, 0, true);
  tree_.sortAll();
  const int exits = static_cast<int>(EffectRegistry::instance().exitEffects().size());
  char title[64];
  std::snprintf(title, sizeof title, "Effects: %d", loadedCount_ + exits);
  setTitle(title);
  return true;
}

void EffectsWindow::scanFolder(const PathString& path, TreeItem parent, int depth, bool ownOnly) {
  if (depth >= kDeepestFolder) return;
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(path.str(), error), end; !error && it != end; it.increment(error))
    entries.push_back(*it);
  // In name order, so that the numbers do not depend on the file system. One folder's paths
  // differ only in their names: compared as text they sort so without being split into parts.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().native() < b.path().native();
  });
  EffectRegistry& registry = EffectRegistry::instance();
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    const PathString full(entry.path().string());
    if (ownOnly && !OwnPlace().entry(full)) continue;
    // The types the folder listing gave: a file costs no look-up of its own before it is read.
    error.clear();
    const bool link = entry.is_symlink(error);
    if (error) continue;
    if (entry.is_directory(error) && !error) {
      // A link to a folder is not followed: it could lead back up and never end.
      if (link) continue;
      TreeItem folder = tree_.findFolder(parent, name);
      if (!folder.IsOk()) folder = tree_.addFolder(parent, full);
      if (folder.IsOk()) scanFolder(full, folder, depth + 1, ownOnly);
      continue;
    }
    EffectFileRefusal refusal;
    TextEffect* effect = registry.loadEffectFile(full, &refusal);
    if (refusal.reason != EffectFileRefusal::Reason::kNone) notListed_.push_back({full, std::move(refusal)});
    if (!effect || listed_.count(effect) != 0 || tree_.findEffect(effect->name).IsOk()) continue;
    listed_.insert(effect);
    ++loadedCount_;
    char text[16];
    std::snprintf(text, sizeof text, "%d - ", loadedCount_);
    tree_.addEffect(parent, effect, text + effect->name,
                    effect->hasAlias ? EffectTreeView::kUserEffectIcon : EffectTreeView::kEffectIcon);
  }
}

TextEffect* EffectsWindow::selectedEffect() {
  const EffectTreeView::Entry* entry = tree_.entryOf(tree_.getSelectedItem());
  TextEffect* effect = entry ? entry->effect() : nullptr;
  // Only the shown effect has a panel to read.
  if (effect && effect == fxProperties_.shownEffect()) effect->readPanel();
  return effect;
}

void EffectsWindow::showItemEffect(const TextEffect* effect) {
  TreeItem item = effect ? tree_.findEffect(effect->name) : TreeItem();
  // A saved effect of someone else's that the item keeps under its own name shows as the
  // built-in effect it plays.
  if (!item.IsOk() && effect && effect->hasAlias) item = tree_.findEffect(effect->alias);
  const EffectTreeView::Entry* entry = tree_.entryOf(item);
  TextEffect* found = entry ? entry->effect() : nullptr;
  if (!found) {
    // No tree effect is the item's: none stays selected, or an apply would give the item
    // the one shown before.
    tree_.selectionChanged.setEnabled(false);
    tree_.selectItem(TreeItem());
    tree_.selectionChanged.setEnabled(true);
    current_ = nullptr;
    fxProperties_.showEffect(nullptr);
    noteItemEffect(nullptr);
    return;
  }
  // The panel shows the item's settings: it is made afresh after the copy.
  fxProperties_.showEffect(nullptr);
  if (found != effect) {
    // Only the settings come over: the tree effect keeps the name, alias and file it is
    // registered and listed under.
    const std::string name = found->name, alias = found->alias;
    const bool hasAlias = found->hasAlias;
    const PathString source = found->sourcePath;
    found->copySettings(effect);
    found->name = name;
    found->alias = alias;
    found->hasAlias = hasAlias;
    found->sourcePath = source;
  }
  tree_.selectionChanged.setEnabled(false);
  tree_.selectItem(item);
  tree_.selectionChanged.setEnabled(true);
  current_ = found;
  fxProperties_.showEffect(found);
  noteItemEffect(found);
}

void EffectsWindow::noteItemEffect(TextEffect* effect) {
  itemEffect_ = effect;
  // As the panel reads it back: what reading applies by itself (an exit effect under a
  // whole-text effect works on all of it) is no edit.
  if (effect && effect == fxProperties_.shownEffect()) effect->readPanel();
  itemSettings_ = effect ? effect->textFxText() : std::string();
}

TextEffect* EffectsWindow::editedEffect() {
  TextEffect* effect = selectedEffect();
  if (!effect) return nullptr;
  if (effect == itemEffect_ && effect->textFxText() == itemSettings_) return nullptr;
  noteItemEffect(effect);
  return effect;
}

void EffectsWindow::onEffectSelected(EffectTreeView::Entry* entry) {
  if (current_ && current_ == fxProperties_.shownEffect()) current_->readPanel();
  if (entry && entry->kind == EffectTreeView::Entry::kEffect) {
    current_ = entry->effect();
    fxProperties_.showEffect(current_);
    if (host_) host_->onEffectChosen(current_);
    // The selected item (if any) now has a clone of it.
    noteItemEffect(current_);
    return;
  }
  if (entry && host_) host_->onEffectChosen(nullptr);
  current_ = nullptr;
  fxProperties_.showEffect(nullptr);
}

void EffectsWindow::addEffect(TextEffect* effect) {
  if (!effect) return;
  listed_.insert(effect);
  ++loadedCount_;
  char text[16];
  std::snprintf(text, sizeof text, "%d - ", loadedCount_);
  tree_.addEffect(TVI_ROOT, effect, text + effect->name, EffectTreeView::kUserEffectIcon);
}

bool EffectsWindow::onActivate(bool active) {
  // The tree takes the keys whenever the window comes forward (from the menu, a click on
  // its frame, the start), as a browser's list does: the Auto Preview choice comes first in
  // the window and would turn the arrow keys meant for the tree into a changed preference.
  // A click on the choice itself gives it the keys, after this.
  wxWindow* tree = tree_.window();
  wxWindow* choice = autoPreview_.window();
  if (active && tree && tree->IsShownOnScreen()) {
    const wxMouseState mouse = wxGetMouseState();
    const bool pressingChoice =
        choice && mouse.LeftIsDown() && choice->GetScreenRect().Contains(mouse.GetPosition());
    wxWindow* focus = wxWindow::FindFocus();
    if (!pressingChoice && focus != tree && !tree->IsDescendant(focus)) tree->SetFocus();
  }
  return Dialog::onActivate(active);
}

bool EffectsWindow::onClose() {
  hide();
  return true;
}

bool EffectsWindow::onCommand(int controlId, const WindowMessage& message) {
  if (controlId == kAutoPreviewId && hiWord(message.wParam) == CBN_SELCHANGE) {
    const int index = autoPreview_.getCurSel();
    if (index >= Preferences::kAutoPreviewNone && index <= Preferences::kAutoPreviewAllText)
      preferences().autoPreview = index;
    return true;
  }
  return false;
}

bool EffectsWindow::onNotify(uintptr_t controlId, NotifyHeader* header) {
  tree_.onNotify(controlId, header);
  return false;
}

bool EffectsWindow::onSize(unsigned, unsigned) {
  if (tree_.window() && windowRect_.width() > 0) {
    // The tree takes up whatever the window gained or lost since it was set up.
    const wxSize now = window()->GetClientSize();
    tree_.setSize(std::max(0, treeRect_.width() + now.x - windowRect_.width()),
                  std::max(0, treeRect_.height() + now.y - windowRect_.height()));
  }
  return false;
}

}  // namespace quillora
