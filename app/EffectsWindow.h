#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/EffectTreeView.h"
#include "app/FxPropertiesWindow.h"
#include "engine/EffectRegistry.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/Rect.h"
#include "foundation/util/PathString.h"

namespace quillora {

class AppModule;
class PageHost;
class TextEffect;

// The "Effects" tool window (dialog 210): the tree of the effects found in the effect
// files of the program's "FX" folder and the user's own effect folder, numbered
// "%d - %s", and the Auto Preview choice. It owns the FX Properties window, which shows
// the panel of the chosen effect. The effects in the tree are the editing buffers of the
// effect settings: the main window (through its page host) clones the selected one.
class EffectsWindow : public Dialog {
 public:
  static constexpr int kTemplateId = 210;
  static constexpr int kAutoPreviewId = 1116;
  // Folders nested deeper than this are not scanned.
  static constexpr int kDeepestFolder = 32;

  explicit EffectsWindow(PageHost* host = nullptr);
  ~EffectsWindow() override;

  // Creates the window hidden, with its FX Properties window, both owned by the owner.
  bool create(const AppModule& module, wxWindow* owner);
  void setHost(PageHost* host) { host_ = host; }

  bool onInitDialog() override;
  bool onActivate(bool active) override;
  bool onClose() override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;
  bool onSize(unsigned width, unsigned height) override;

  // Scans the program's effect folder, then the user's, into the tree and sorts it. False,
  // with an empty tree and the title unchanged, when the program has no effect folder.
  // The user's folder is scanned only when it is the person's own (OwnPlace); start-up
  // says when it is not.
  bool fillTree();
  // Adds the folder's effects and subfolders under the parent item; with ownOnly, only the
  // files and folders that are the person's own.
  void scanFolder(const PathString& path, TreeItem parent, int depth = 0, bool ownOnly = false);
  // The selected tree effect with its panel values read into it; null for none or a folder.
  TextEffect* selectedEffect();
  // Selects the tree effect of the effect's name (any case), copies the effect's settings
  // into it and shows it, without telling the main window. Null or no match: nothing is
  // current and FX Properties is empty.
  void showItemEffect(const TextEffect* effect);
  // The selected tree effect when the person changed it since the shown item's effect was
  // shown (another effect chosen, its panel or defaults edited), with its panel read; null
  // while it holds just what the item has. The caller gives the item a clone of it, which
  // the window then takes as what the item has.
  TextEffect* editedEffect();
  void onEffectSelected(EffectTreeView::Entry* entry);
  // Appends a tree item for a newly saved effect at the root.
  void addEffect(TextEffect* effect);

  TextEffect* currentEffect() const { return current_; }
  EffectTreeView& tree() { return tree_; }
  DropDownList& autoPreviewList() { return autoPreview_; }
  FxPropertiesWindow& fxProperties() { return fxProperties_; }
  int loadedCount() const { return loadedCount_; }
  // The effect files the last fill left out that the person must hear of, in the order
  // scanned, each once.
  struct FileNotListed {
    PathString file;
    EffectFileRefusal why;
  };
  const std::vector<FileNotListed>& filesNotListed() const { return notListed_; }

  // The program's effect folder: "FX" in the program folder unless set otherwise (an
  // empty path restores that).
  static PathString programEffectFolder();
  static void setProgramEffectFolder(const PathString& folder);
  // The user's effect folder: "quillora/FX" under $XDG_DATA_HOME (or ~/.local/share);
  // empty when neither is known.
  static PathString userEffectFolder();

 private:
  // Remembers the effect as the shown item now has it.
  void noteItemEffect(TextEffect* effect);

  TextEffect* current_ = nullptr;
  // The tree effect that holds the shown item's settings, and those settings as stored:
  // an apply gives the item nothing the person did not change.
  const TextEffect* itemEffect_ = nullptr;
  std::string itemSettings_;
  EffectTreeView tree_;
  DropDownList autoPreview_;
  FxPropertiesWindow fxProperties_;
  PageHost* host_ = nullptr;
  Rect windowRect_;
  Rect treeRect_;
  int loadedCount_ = 0;
  std::vector<FileNotListed> notListed_;
  // The effects listed already: a second file of the same effect adds no second item.
  std::set<const TextEffect*> listed_;
};

}  // namespace quillora
