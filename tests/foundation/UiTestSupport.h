#pragma once
// Helpers for tests that drive real dialogs: running the event loop until something has
// happened, and a dialog that records what reaches its handlers.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "GtkInput.h"
#include "WxTestApp.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/AppModule.h"
#include "support/TestSupport.h"

namespace quillora::test {

// Lets the toolkit deliver what is queued: posted messages, input, idle work.
inline void pumpEvents() {
  if (!wxTheApp) return;
  for (int i = 0; i < 3; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    wxTheApp->ProcessIdle();
  }
}

// Pumps until the condition holds; false when it never does. The limit only says when to
// give up: the seconds on an idle machine, longer on a busy one.
inline bool pumpUntil(const std::function<bool()>& condition, int seconds = 20) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds * loadFactor());
  while (std::chrono::steady_clock::now() < giveUp) {
    pumpEvents();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// Gives the window the keyboard focus inside its (then active) top-level window.
inline bool focusWindow(wxWindow* window) {
  gtk::focusTopLevel(window);
  window->SetFocus();
  return pumpUntil([window] { return wxWindow::FindFocus() == window; });
}

// Lets input reach the windows: a tenth of a second, longer on a busy machine.
inline void settleInput() {
  for (int i = 0; i < 10 * loadFactor(); ++i) {
    pumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

struct RecordedCommand {
  int id = 0;
  int code = 0;
  wxWindow* control = nullptr;
};

// A dialog that builds its controls in code (through a function) and records commands.
class RecordingDialog : public Dialog {
 public:
  std::function<void(RecordingDialog&)> build;
  std::vector<RecordedCommand> commands;
  int initCalls = 0;

  bool onInitDialog() override {
    ++initCalls;
    if (build) build(*this);
    return true;
  }
  bool onCommand(int controlId, const WindowMessage& message) override {
    commands.push_back({controlId, hiWord(message.wParam), reinterpret_cast<wxWindow*>(message.lParam)});
    return true;
  }
  int count(int id, int code) const {
    int n = 0;
    for (const RecordedCommand& c : commands) n += (c.id == id && c.code == code) ? 1 : 0;
    return n;
  }
};

// A page (template 9002) filling a shown frame: the parent of controls built in code.
class PageHost {
 public:
  explicit PageHost(int userValue = 0) {
    frame = new wxFrame(nullptr, wxID_ANY, "Test host", wxPoint(40, 40), wxSize(480, 320));
    frame->Show();
    page.createModeless(AppModule::instance(), 9002, frame, userValue);
    page.setSize(480, 320);
    page.show(true);
    pumpEvents();
  }
  ~PageHost() {
    page.destroyWindow();
    frame->Destroy();
    pumpEvents();
  }
  PageHost(const PageHost&) = delete;
  PageHost& operator=(const PageHost&) = delete;

  RecordingDialog page;
  wxFrame* frame = nullptr;
};

// Runs the body inside a modal dialog built in code (its controls made by build), then
// ends the dialog whatever the body did. Returns the dialog's result.
inline int runInModalDialog(RecordingDialog& dialog, const Rect& rect,
                            const std::function<void(RecordingDialog&)>& body) {
  ModalHook::setDialogAnswer([&body](Dialog& running) {
    auto& recording = static_cast<RecordingDialog&>(running);
    body(recording);
    if (recording.window()) recording.endDialog(IDOK);
  });
  const int result = dialog.runModalSized(AppModule::instance(), rect, nullptr,
                                          WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0);
  ModalHook::setDialogAnswer({});
  return result;
}

}  // namespace quillora::test
