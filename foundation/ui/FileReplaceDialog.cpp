#include "foundation/ui/FileReplaceDialog.h"

#include "foundation/util/AppModule.h"
#include "foundation/util/WxText.h"

namespace quillora {

int FileReplaceDialog::run() {
  // Without owner: the system-modal style stops every window of the program anyway.
  return runModalSized(AppModule::instance(), Rect{0, 0, 390, 131}, nullptr, kWindowStyle, 0);
}

bool FileReplaceDialog::onInitDialog() {
  // The desktop lists windows by their titles: an untitled question is easy to lose.
  setTitle("Replace File");
  // The names are UTF-8, shown as they are; the prompt keeps at most 255 characters.
  wxString text = utf8ToWxString("The item \"" + path_.getFileName(false).str() + "\" in " +
                                 path_.getFolder(false).str() + " already exists. Replace it?");
  text.Truncate(255);
  prompt_.create(this, kPromptId, Rect{20, 20, 370, 59}, "");
  prompt_.setUtf8Text(wxStringToUtf8(text), false);
  if (offerApplyToAll_) {
    applyToAll_.create(this, kApplyToAllId, Rect{20, 95, 104, 109}, "Apply To All");
    dontReplace_.create(this, kDontReplaceId, Rect{123, 94, 222, 117}, "Don't Replace");
    stop_.create(this, kStopId, Rect{245, 94, 293, 117}, "Stop");
  } else {
    dontReplace_.create(this, kDontReplaceId, Rect{194, 94, 293, 117}, "Don't Replace");
  }
  replace_.create(this, kReplaceId, Rect{307, 94, 370, 117}, "Replace");
  return true;
}

bool FileReplaceDialog::onCommand(int controlId, const WindowMessage& message) {
  const auto from = reinterpret_cast<wxWindow*>(message.lParam);
  const bool all = offerApplyToAll_ && applyToAll_.isChecked();
  if (controlId == kReplaceId && from && from == replace_.window())
    return endDialog(all ? kReplaceAll : kReplace);
  if (controlId == kDontReplaceId && from && from == dontReplace_.window())
    return endDialog(all ? kDontReplaceAll : kDontReplace);
  if (controlId == kStopId && offerApplyToAll_ && from && from == stop_.window()) return endDialog(kStop);
  return false;
}

int askReplaceExisting(const PathString& path, wxWindow* /*owner*/, bool offerApplyToAll) {
  if (!path.exists()) return -1;
  FileReplaceDialog dialog(path, offerApplyToAll);
  return dialog.run();
}

}  // namespace quillora
