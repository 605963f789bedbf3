#pragma once
#include <cstdint>

namespace quillora {

class TextEffect;

// What the main window's pages and tool windows ask of the window that holds them: the
// effect chosen in the Effects window, showing an item's effect there, the Preview Text command's state,
// and the two previews.
class PageHost {
 public:
  virtual ~PageHost() = default;

  // The effect selected in the Effects window, with its panel copied into it first; null
  // when none is selected. The page clones it; the host keeps it.
  virtual TextEffect* selectedEffect() = 0;
  // The effect for the shown item when the person changed it in the Effects window since
  // the item's own effect was shown there; null while the window holds just what the item
  // has. The page gives the item a clone of it.
  virtual TextEffect* editedEffect() = 0;
  // Selects the effect of that name in the Effects window, copies the item's parameters
  // into it and shows its panel, without an automatic preview.
  virtual void showEffectQuietly(const TextEffect* effect) = 0;
  // An effect (or, for a folder, null) was chosen in the Effects window: the selected text
  // item gets a clone and the auto preview runs. (The effect commands follow what FX
  // Properties shows.)
  virtual void onEffectChosen(TextEffect* effect) = 0;
  // Enables or disables the Preview Text command.
  virtual void enablePreviewText(bool enabled) = 0;
  virtual void previewItem(int32_t index) = 0;
  virtual void previewAll() = 0;
};

}  // namespace quillora
