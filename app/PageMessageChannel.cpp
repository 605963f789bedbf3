/*
 * Hands text posted by a web page's script to a callback, through WebKitGTK functions looked up by
 * name at run time. open registers the name with the view's content manager and connects received
 * to the signal; received then turns each result into a string for the callback. The signal
 * connection also records that the channel is open: close takes the manager from it and does
 * nothing when there is none.
 */
#include "app/PageMessageChannel.h"

#include <wx/webview.h>

#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

struct WebKitCalls {
  void* (*managerOf)(void*) = runtimeSymbol<void* (*)(void*)>("webkit_web_view_get_user_content_manager");
  int (*registerHandler)(void*, const char*) = runtimeSymbol<int (*)(void*, const char*)>(
      "webkit_user_content_manager_register_script_message_handler");
  void (*unregisterHandler)(void*, const char*) = runtimeSymbol<void (*)(void*, const char*)>(
      "webkit_user_content_manager_unregister_script_message_handler");
  void* (*valueOf)(void*) = runtimeSymbol<void* (*)(void*)>("webkit_javascript_result_get_js_value");
  char* (*toText)(void*) = runtimeSymbol<char* (*)(void*)>("jsc_value_to_string");
  void (*release)(void*) = runtimeSymbol<void (*)(void*)>("g_free");

  // open refuses when one lookup gave null, so close and received, which need a successful open
  // first, call the pointers unchecked.
  bool complete() const {
    return managerOf && registerHandler && unregisterHandler && valueOf && toText && release;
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
  // The part after "::" limits the connection to this handler's messages: the name "log" gives
  // "script-message-received::log".
  const std::string signal = "script-message-received::" + name;
  if (!signal_.connect(manager, signal.c_str(), reinterpret_cast<void*>(&PageMessageChannel::received),
                       this)) {
    // name_ is not set yet, so a later close could not undo this registration.
    calls.unregisterHandler(manager, name.c_str());
    return false;
  }
  name_ = name;
  receiver_ = std::move(receiver);
  return true;
}

void PageMessageChannel::close() {
  void* manager = signal_.object();
  if (!manager) return;
  webKit().unregisterHandler(manager, name_.c_str());
  signal_.disconnect();
  receiver_ = nullptr;
}

void PageMessageChannel::received(void*, void* result, void* self) {
  auto* channel = static_cast<PageMessageChannel*>(self);
  const WebKitCalls& calls = webKit();
  void* value = result ? calls.valueOf(result) : nullptr;
  char* text = value ? calls.toText(value) : nullptr;
  const std::string message = text ? text : "";
  // The string belongs to the caller and is freed with g_free, after message has copied it.
  if (text) calls.release(text);
  if (channel->receiver_) channel->receiver_(message);
}

}  // namespace quillora
