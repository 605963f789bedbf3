#pragma once
// Runs a test body inside a real modal dialog of the program, shown on the screen, and
// records the notifications and commands that reach the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/AppModule.h"

namespace quillora::test {

struct RecordedNotify {
  uintptr_t controlId = 0;
  int code = 0;
  wxWindow* from = nullptr;
};

class ControlTestDialog : public RecordingDialog {
 public:
  std::vector<RecordedNotify> notifications;
  // Sees each notification first (to answer a request, or hand it to a control).
  std::function<void(uintptr_t, NotifyHeader*)> onNotifyHook;
  std::vector<std::pair<uintptr_t, wxWindow*>> scrolls;

  bool onNotify(uintptr_t controlId, NotifyHeader* header) override {
    notifications.push_back({controlId, header ? header->code : 0, header ? header->from : nullptr});
    if (onNotifyHook) onNotifyHook(controlId, header);
    return false;
  }
  bool onScroll(uintptr_t code, wxWindow* bar) override {
    scrolls.emplace_back(code, bar);
    return true;
  }
  int notifyCount(int code) const {
    int n = 0;
    for (const RecordedNotify& record : notifications) n += record.code == code ? 1 : 0;
    return n;
  }
};

// Shows the dialog (width x height pixels), runs the body inside its modal loop and
// closes it, whatever the body did.
inline void runInDialog(ControlTestDialog& dialog, int width, int height,
                        const std::function<void(ControlTestDialog&)>& body) {
  bool ran = false;
  ModalHook::setDialogAnswer([&](Dialog&) {
    struct Closer {
      ControlTestDialog& dialog;
      ~Closer() { dialog.endDialog(IDOK); }
    } closer{dialog};
    ran = true;
    body(dialog);
  });
  dialog.runModalSized(AppModule::instance(), Rect{0, 0, width, height}, nullptr,
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0);
  ModalHook::setDialogAnswer(nullptr);
  EXPECT_TRUE(ran) << "the dialog never ran";
}

}  // namespace quillora::test
