#pragma once
#include <functional>
#include <string>

#include "app/SignalConnection.h"

class wxWebView;

namespace quillora {

// The page's messages to the program ("window.webkit.messageHandlers.<name>.postMessage"),
// taken straight from WebKit. The toolkit's own registration also runs a script and waits
// for its answer in a nested event loop: that held the program for seconds while the web
// process started, and ran the commands given meanwhile inside the web view's creation.
class PageMessageChannel {
 public:
  PageMessageChannel() = default;
  ~PageMessageChannel();
  PageMessageChannel(const PageMessageChannel&) = delete;
  PageMessageChannel& operator=(const PageMessageChannel&) = delete;

  // False when WebKit's functions cannot be found (another web view backend).
  bool open(wxWebView* view, const std::string& name, std::function<void(const std::string&)> receiver);
  void close();

 private:
  static void received(void* manager, void* result, void* self);

  // On the web view's content manager, which it holds: the web view may go first.
  SignalConnection signal_;
  std::string name_;
  std::function<void(const std::string&)> receiver_;
};

}  // namespace quillora
