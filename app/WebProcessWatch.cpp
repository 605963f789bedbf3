#include "app/WebProcessWatch.h"

#include <dlfcn.h>
#include <wx/webview.h>

namespace quillora {

namespace {

using Handler = void (*)(void* view, int reason, void* self);
using Connect = unsigned long (*)(void* instance, const char* signal, Handler handler, void* data,
                                  void* release, int flags);
using Disconnect = void (*)(void* instance, unsigned long handler);

template <typename F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

WebProcessWatch::~WebProcessWatch() {
  close();
}

bool WebProcessWatch::open(wxWebView* view, std::function<void()> ended) {
  close();
  static const auto connect = symbol<Connect>("g_signal_connect_data");
  static const auto ref = symbol<void* (*)(void*)>("g_object_ref");
  void* native = view ? view->GetNativeBackend() : nullptr;
  if (!connect || !ref || !native) return false;
  ended_ = std::move(ended);
  handlerId_ = connect(native, "web-process-terminated", &WebProcessWatch::terminated, this, nullptr, 0);
  if (handlerId_ == 0) return false;
  // Held until closed: the view's widget may be destroyed first.
  view_ = ref(native);
  return true;
}

void WebProcessWatch::close() {
  static const auto disconnect = symbol<Disconnect>("g_signal_handler_disconnect");
  static const auto unref = symbol<void (*)(void*)>("g_object_unref");
  if (view_) {
    disconnect(view_, handlerId_);
    unref(view_);
  }
  view_ = nullptr;
  handlerId_ = 0;
  ended_ = nullptr;
}

void WebProcessWatch::terminated(void*, int, void* self) {
  auto* watch = static_cast<WebProcessWatch*>(self);
  if (watch->ended_) watch->ended_();
}

}  // namespace quillora
