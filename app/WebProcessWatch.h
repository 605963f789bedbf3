#pragma once
#include <functional>

class wxWebView;

namespace quillora {

// Tells the moment the web process behind a web view ends, for whatever reason (killed,
// out of memory, crashed): the view then shows nothing and runs nothing until it loads a
// page again, which starts a new process. Taken straight from WebKit's signal, which the
// toolkit does not pass on.
class WebProcessWatch {
 public:
  WebProcessWatch() = default;
  ~WebProcessWatch();
  WebProcessWatch(const WebProcessWatch&) = delete;
  WebProcessWatch& operator=(const WebProcessWatch&) = delete;

  // False when WebKit's functions cannot be found (another web view backend).
  bool open(wxWebView* view, std::function<void()> ended);
  // Called before the web view goes.
  void close();

 private:
  static void terminated(void* view, int reason, void* self);

  void* view_ = nullptr;
  unsigned long handlerId_ = 0;
  std::function<void()> ended_;
};

}  // namespace quillora
