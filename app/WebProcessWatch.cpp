/*
 * Turns WebKit's termination signal on one view into a call of the stored callback.
 */
#include "app/WebProcessWatch.h"

#include <wx/webview.h>

namespace quillora {

bool WebProcessWatch::open(wxWebView* view, std::function<void(Reason)> ended) {
  // An earlier watch ends first, even when this open then fails.
  close();
  void* native = view ? view->GetNativeBackend() : nullptr;
  if (!signal_.connect(native, "web-process-terminated",
                       reinterpret_cast<void*>(&WebProcessWatch::terminated), this))
    return false;
  ended_ = std::move(ended);
  return true;
}

void WebProcessWatch::close() {
  signal_.disconnect();
  ended_ = nullptr;
}

void WebProcessWatch::terminated(void*, int reason, void* self) {
  // self is the pointer open gave to connect, so the watch must neither move nor die while
  // connected.
  auto* watch = static_cast<WebProcessWatch*>(self);
  // WebKitWebProcessTerminationReason: crashed (a kill too), over the memory limit, by the
  // API.
  const Reason why = reason == 1   ? Reason::kOutOfMemory
                     : reason == 2 ? Reason::kEndedByProgram
                                   : Reason::kCrashed;
  if (watch->ended_) watch->ended_(why);
}

}  // namespace quillora
