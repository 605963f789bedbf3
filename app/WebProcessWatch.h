#pragma once
#include <functional>

#include "app/SignalConnection.h"

class wxWebView;

namespace quillora {

// Tells the moment the web process behind a web view ends, for whatever reason (killed,
// out of memory, crashed): the view then shows nothing and runs nothing until it loads a
// page again, which starts a new process.
class WebProcessWatch {
 public:
  // Why the process ended, as WebKit tells it.
  enum class Reason { kCrashed, kOutOfMemory, kEndedByProgram };

  // False without WebKit's signal (another web view backend).
  bool open(wxWebView* view, std::function<void(Reason)> ended);
  void close();

 private:
  static void terminated(void* view, int reason, void* self);

  SignalConnection signal_;
  std::function<void(Reason)> ended_;
};

}  // namespace quillora
