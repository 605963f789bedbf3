#include "app/PreviewRunner.h"

#include "app/FlashPreviewWindow.h"
#include "engine/TextDocument.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "swf/SwfInspection.h"

namespace quillora {

namespace {

constexpr uint32_t kPreviewErrorCaption = 61403;
constexpr uint32_t kCannotLaunchText = 61410;
constexpr uint32_t kSelectItemText = 61440;

}  // namespace

PreviewRunner::PreviewRunner(TextDocument& document, FlashPreviewWindow& window)
    : document_(document), window_(window) {
  previewPath_.setTempFilePath("preview.swf", true);
}

PreviewRunner::~PreviewRunner() {
  previewPath_.deleteFile();
}

bool PreviewRunner::writeMovie(const PathString& path, int32_t item, uint32_t flags) {
  WaitCursor hourglass;
  if (applyPages && !applyPages()) return false;
  // A movie left from an earlier preview must not be shown in place of one that failed.
  if (path.empty() || !document_.exportSwf(path, item, flags)) {
    errorBoxFromStrings(owner, kPreviewErrorCaption, kCannotLaunchText);
    return false;
  }
  return true;
}

bool PreviewRunner::showPreview() {
  int32_t width = 0, height = 0;
  if (!readSwfHeaderInfo(previewPath_, &width, &height, nullptr, nullptr, nullptr, nullptr)) return false;
  window_.resizeToMovie(width / 20, height / 20);
  if (!window_.loadMovie(previewPath_, true)) {
    errorBoxFromStrings(owner, kPreviewErrorCaption, kCannotLaunchText);
    return false;
  }
  window_.show(true);
  if (wxWindow* shown = window_.window()) shown->Raise();
  return true;
}

void PreviewRunner::previewAll() {
  if (writeMovie(previewPath_, -1, 0)) showPreview();
}

void PreviewRunner::previewText() {
  const int index = selectedTextItem ? selectedTextItem() : -1;
  if (index < 0) {
    errorBoxFromStrings(owner, kPreviewErrorCaption, kSelectItemText);
    return;
  }
  if (writeMovie(previewPath_, index, 0)) showPreview();
}

void PreviewRunner::previewItem(int index) {
  if (writeMovie(previewPath_, index, 0)) showPreview();
}

}  // namespace quillora
