#pragma once
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/StaticText.h"
#include "foundation/util/PathString.h"

namespace quillora {

// Asks before an output file is overwritten: Replace, Don't Replace and, when offered,
// Stop and "Apply To All". Built in code. A name that is a link names the file it leads
// to as well: that file is what a write replaces.
class FileReplaceDialog : public Dialog {
 public:
  // Results.
  static constexpr int kReplace = 1000;
  static constexpr int kReplaceAll = 1001;
  static constexpr int kDontReplace = 1002;
  static constexpr int kDontReplaceAll = 1003;
  static constexpr int kStop = 1004;
  // Items.
  static constexpr int kPromptId = 0x734D7367;  // 'sMsg'
  static constexpr int kDontReplaceId = 2000;
  static constexpr int kStopId = 2001;
  static constexpr int kApplyToAllId = 2002;
  static constexpr int kReplaceId = 1;
  // Window style: popup, caption, system menu, centred, modal frame, system modal.
  static constexpr uint32_t kWindowStyle = 0xD0C80882;

  // replaced: the file a write to the path replaces, when the path is a link to it;
  // empty when the path itself is.
  FileReplaceDialog(const PathString& path, bool offerApplyToAll, const PathString& replaced = {})
      : path_(path), replaced_(replaced), offerApplyToAll_(offerApplyToAll) {}

  // One of the results above; closing the window answers something else (callers take
  // their own default), -1 when the dialog can't be made. The question belongs to the
  // owner's window, centred on it; without one it stands in the middle of the screen.
  int run(wxWindow* owner);

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

 private:
  PathString path_;
  PathString replaced_;
  bool offerApplyToAll_;
  StaticText prompt_;
  PushButton dontReplace_;
  PushButton stop_;
  PushButton replace_;
  CheckBox applyToAll_;
};

// -1 when a write to the path replaces nothing: nothing exists there, or the path is a
// link that the writers do not follow (WriteTarget.h; the write is refused and says why).
// Otherwise the FileReplaceDialog's answer (0 when it cannot be shown), the question
// naming the file a link leads to and standing over the owner's window (the dialog that
// asks to write, the file chooser).
int askReplaceExisting(const PathString& path, wxWindow* owner, bool offerApplyToAll);

}  // namespace quillora
