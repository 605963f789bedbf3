#pragma once
// Drives the toolkit's native modal dialogs (message boxes, the font chooser) from a test:
// a modal hook notices the dialog as it opens, and once the dialog runs its own loop a
// timer reads what the real window shows, lets the test make its choice in it, and
// answers it as a user would. The few GTK calls are
// looked up in the running process, which the toolkit has already loaded them into.
#include <dlfcn.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>

namespace quillora::test {

// GTK's own response codes.
enum GtkResponse : int { kGtkOk = -5, kGtkCancel = -6, kGtkClose = -7, kGtkYes = -8, kGtkNo = -9 };
// No answer from the driver: the test's choice ends the dialog itself (keys through the X
// server, as the person gives them).
constexpr int kAnsweredByTheTest = 0;

struct NativeDialogView {
  std::string title;
  std::string text;
  bool visible = false;
};

class NativeDialogDriver : public wxModalDialogHook {
 public:
  // What the test chooses in the shown dialog before the answer: given the dialog's
  // wxWidgets window and its GTK widget.
  using Choice = std::function<void(wxDialog& dialog, void* widget)>;

  // The answer is given once the dialog is on the screen; view receives what it showed.
  NativeDialogDriver(int gtkResponse, NativeDialogView& view, Choice choice = {})
      : response_(gtkResponse), view_(view), choice_(std::move(choice)) {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { answer(); });
  }
  ~NativeDialogDriver() override { timer_.Stop(); }

  int dialogsSeen() const { return seen_; }
  // The dialog running now; null between dialogs.
  wxDialog* runningDialog() const { return dialog_; }

 protected:
  int Enter(wxDialog* dialog) override {
    ++seen_;
    dialog_ = dialog;
    // Fires only inside the dialog's own loop, when its window exists.
    timer_.Start(10);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {
    timer_.Stop();
    dialog_ = nullptr;
  }

 private:
  template <typename F>
  static F gtk(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }

  void answer() {
    if (!dialog_ || !dialog_->GetHandle()) return;
    void* widget = dialog_->GetHandle();
    auto mapped = gtk<int (*)(void*)>("gtk_widget_get_mapped");
    if (!mapped || !mapped(widget)) return;  // not on the screen yet: wait for the next tick
    timer_.Stop();
    auto title = gtk<const char* (*)(void*)>("gtk_window_get_title");
    auto get = gtk<void (*)(void*, const char*, ...)>("g_object_get");
    auto release = gtk<void (*)(void*)>("g_free");
    auto respond = gtk<void (*)(void*, int)>("gtk_dialog_response");
    view_.visible = true;
    if (title && title(widget)) view_.title = title(widget);
    // Message boxes have a text; other dialogs (a file or font chooser) none.
    auto findProperty = gtk<void* (*)(void*, const char*)>("g_object_class_find_property");
    void* objectClass = *static_cast<void**>(widget);  // a GTypeInstance starts with its class
    if (get && release && findProperty && findProperty(objectClass, "text")) {
      char* text = nullptr;
      get(widget, "text", &text, nullptr);
      if (text) view_.text = text;
      release(text);
    }
    if (choice_) choice_(*dialog_, widget);
    if (respond && response_ != kAnsweredByTheTest) respond(widget, response_);
  }

  int response_;
  NativeDialogView& view_;
  Choice choice_;
  wxDialog* dialog_ = nullptr;
  wxTimer timer_;
  int seen_ = 0;
};

}  // namespace quillora::test
