#include "app/PageMessageChannel.h"

#include <dlfcn.h>
#include <wx/webview.h>

namespace quillora {

namespace {

template <typename F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

struct WebKitCalls {
  void* (*managerOf)(void*) = symbol<void* (*)(void*)>("webkit_web_view_get_user_content_manager");
  int (*registerHandler)(void*, const char*) =
      symbol<int (*)(void*, const char*)>("webkit_user_content_manager_register_script_message_handler");
  void (*unregisterHandler)(void*, const char*) =
      symbol<void (*)(void*, const char*)>("webkit_user_content_manager_unregister_script_message_handler");
  unsigned long (*connect)(void*, const char*, void*, void*, void*, int) =
      symbol<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data");
  void (*disconnect)(void*,
                     unsigned long) = symbol<void (*)(void*, unsigned long)>("g_signal_handler_disconnect");
  void* (*ref)(void*) = symbol<void* (*)(void*)>("g_object_ref");
  void (*unref)(void*) = symbol<void (*)(void*)>("g_object_unref");
  void* (*valueOf)(void*) = symbol<void* (*)(void*)>("webkit_javascript_result_get_js_value");
  char* (*toText)(void*) = symbol<char* (*)(void*)>("jsc_value_to_string");
  void (*release)(void*) = symbol<void (*)(void*)>("g_free");

  bool complete() const {
    return managerOf && registerHandler && unregisterHandler && connect && disconnect && ref && unref &&
           valueOf && toText && release;
  }
};

const WebKitCalls& webKit() {
  static const WebKitCalls calls;
  return calls;
}

}  // namespace

PageMessageChannel::~PageMessageChannel() {
  close();
}

bool PageMessageChannel::open(wxWebView* view, const std::string& name,
                              std::function<void(const std::string&)> receiver) {
  close();
  const WebKitCalls& calls = webKit();
  void* native = view ? view->GetNativeBackend() : nullptr;
  if (!calls.complete() || !native) return false;
  void* manager = calls.managerOf(native);
  if (!manager || !calls.registerHandler(manager, name.c_str())) return false;
  // Held until closed: the web view may go first.
  manager_ = calls.ref(manager);
  name_ = name;
  receiver_ = std::move(receiver);
  const std::string signal = "script-message-received::" + name;
  handlerId_ = calls.connect(manager_, signal.c_str(), reinterpret_cast<void*>(&PageMessageChannel::received),
                             this, nullptr, 0);
  return true;
}

void PageMessageChannel::close() {
  if (!manager_) return;
  const WebKitCalls& calls = webKit();
  if (handlerId_) calls.disconnect(manager_, handlerId_);
  calls.unregisterHandler(manager_, name_.c_str());
  calls.unref(manager_);
  manager_ = nullptr;
  handlerId_ = 0;
  receiver_ = nullptr;
}

void PageMessageChannel::received(void*, void* result, void* self) {
  auto* channel = static_cast<PageMessageChannel*>(self);
  const WebKitCalls& calls = webKit();
  void* value = result ? calls.valueOf(result) : nullptr;
  char* text = value ? calls.toText(value) : nullptr;
  const std::string message = text ? text : "";
  if (text) calls.release(text);
  if (channel->receiver_) channel->receiver_(message);
}

}  // namespace quillora
