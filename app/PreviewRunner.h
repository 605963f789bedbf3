#pragma once
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

class FlashPreviewWindow;
class TextDocument;
class WaitCursor;

// The preview commands of the main window: the document (all of it or one item) is
// exported to "preview.swf" in the program's preview folder and played in the preview
// window, which takes the movie's size. The hourglass shows from the command until the
// movie's first frame is on screen (or its load failed).
class PreviewRunner {
 public:
  PreviewRunner(TextDocument& document, FlashPreviewWindow& window);
  // The preview file goes with the main window.
  ~PreviewRunner();
  PreviewRunner(const PreviewRunner&) = delete;
  PreviewRunner& operator=(const PreviewRunner&) = delete;

  // The main window's pages write their values into the document; false when one is out
  // of range (the page has shown its message). Unset, there is nothing to write.
  std::function<bool()> applyPages;
  // The index of the item selected on the Text page, -1 for none.
  std::function<int()> selectedTextItem;
  // Owner of the message boxes.
  wxWindow* owner = nullptr;

  // Writes the pages into the document and exports it (item -1: all items). False when a
  // page value is out of range or the export fails (the latter with a message).
  bool writeMovie(const PathString& path, int32_t item, uint32_t flags);
  // Who asked for a preview: the person, by a key or a click (a command, a Preview
  // button), or Auto Preview as the person walks the effect tree.
  enum class Asker { kPerson, kAutoPreview };
  // Sizes the window to the preview movie, plays it and shows the window over the others:
  // with the keys, as of the key or click being handled, for the person; leaving them
  // where they are (in the effect tree) for Auto Preview. False without a readable movie
  // (silently) or when the player cannot load it (with a message).
  bool showPreview(Asker asker = Asker::kPerson);
  void previewAll(Asker asker = Asker::kPerson);
  // The item selected on the Text page; a message when none is.
  void previewText(Asker asker = Asker::kPerson);
  void previewItem(int index);
  // The project was closed (a new one made or another opened): nothing of its movie stays,
  // in the window or in the preview folder, until the next preview.
  void forgetProject();

  const PathString& previewPath() const { return previewPath_; }
  // A preview is under way: its first frame is not on screen yet.
  bool waitingForFrame() const { return waiting_ != nullptr; }

 private:
  void startWaiting();
  void stopWaiting();

  TextDocument& document_;
  FlashPreviewWindow& window_;
  PathString previewPath_;
  std::unique_ptr<WaitCursor> waiting_;
  // The load whose first frame ends the wait.
  int awaitedGeneration_ = 0;
  // Ends a wait that no report ends (a page that never loaded).
  wxTimer waitLimit_;
};

}  // namespace quillora
