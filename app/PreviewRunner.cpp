#include "app/PreviewRunner.h"

#include "app/FlashPreviewWindow.h"
#include "app/PreviewFolder.h"
#include "app/TimingLog.h"
#include "engine/TextDocument.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/ui/WindowKeys.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/util/WriteError.h"
#include "swf/SwfInspection.h"

namespace quillora {

namespace {

constexpr uint32_t kPreviewErrorCaption = 61403;
constexpr uint32_t kCannotLaunchText = 61410;
constexpr uint32_t kSelectItemText = 61440;
// Far beyond the first preview on a busy machine.
constexpr int kWaitLimitMs = 60000;

}  // namespace

PreviewRunner::PreviewRunner(TextDocument& document, FlashPreviewWindow& window)
    : document_(document), window_(window), previewPath_(previewFilePath("preview.swf")) {
  // The end of a later load (the window closed and blanked) ends the wait as well.
  window_.setLoadEndListener([this](int generation, bool) {
    if (awaitedGeneration_ > 0 && generation >= awaitedGeneration_) stopWaiting();
  });
  waitLimit_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { stopWaiting(); });
}

PreviewRunner::~PreviewRunner() {
  window_.setLoadEndListener(nullptr);
  previewPath_.deleteFile();
}

void PreviewRunner::startWaiting() {
  logTiming("preview-asked");
  // A wait of an earlier preview ends here: its movie will not be shown any more.
  waiting_.reset();
  waiting_ = std::make_unique<WaitCursor>();
  awaitedGeneration_ = 0;
  waitLimit_.StartOnce(kWaitLimitMs);
}

void PreviewRunner::stopWaiting() {
  waitLimit_.Stop();
  waiting_.reset();
  awaitedGeneration_ = 0;
}

bool PreviewRunner::writeMovie(const PathString& path, int32_t item, uint32_t flags) {
  WaitCursor hourglass;
  if (applyPages && !applyPages()) return false;
  // A movie left from an earlier preview must not be shown in place of one that failed.
  // The message says why when the export knows (a movie too large for SWF, a full disk).
  clearWriteError();
  // Without a private folder for the movie, the message says why the temporary folders
  // took none.
  if (path.empty()) noteWriteRefusal(tempSubfolderFailure());
  if (path.empty() || !document_.exportSwf(path, item, flags)) {
    writeFailureBox(owner, kPreviewErrorCaption, kCannotLaunchText);
    return false;
  }
  return true;
}

bool PreviewRunner::showPreview(Asker asker) {
  if (!waiting_) startWaiting();
  int32_t width = 0, height = 0;
  if (!readSwfHeaderInfo(previewPath_, &width, &height, nullptr, nullptr, nullptr, nullptr)) {
    stopWaiting();
    return false;
  }
  window_.resizeToMovie(width / 20, height / 20);
  if (!window_.loadMovie(previewPath_, true)) {
    stopWaiting();
    errorBoxFromStrings(owner, kPreviewErrorCaption, kCannotLaunchText);
    return false;
  }
  awaitedGeneration_ = window_.loadedGeneration();
  logTiming("preview-loading " + std::to_string(awaitedGeneration_));
  // Auto Preview's previews come while the person moves through the Effects tree: the keys
  // stay there. A window manager gives the keys to a window that asks with the time of the
  // person's own key or click, which the program is still handling.
  const bool shown = asker == Asker::kPerson ? showWithKeys(window_.window(), personsEventTime())
                                             : showWithoutFocus(window_.window());
  if (!shown) window_.show(true);
  return true;
}

void PreviewRunner::forgetProject() {
  stopWaiting();
  window_.forgetMovie();
  previewPath_.deleteFile();
}

void PreviewRunner::previewAll(Asker asker) {
  startWaiting();
  if (writeMovie(previewPath_, -1, 0))
    showPreview(asker);
  else
    stopWaiting();
}

void PreviewRunner::previewText(Asker asker) {
  const int index = selectedTextItem ? selectedTextItem() : -1;
  if (index < 0) {
    errorBoxFromStrings(owner, kPreviewErrorCaption, kSelectItemText);
    return;
  }
  startWaiting();
  if (writeMovie(previewPath_, index, 0))
    showPreview(asker);
  else
    stopWaiting();
}

void PreviewRunner::previewItem(int index) {
  startWaiting();
  if (writeMovie(previewPath_, index, 0))
    showPreview();
  else
    stopWaiting();
}

}  // namespace quillora
