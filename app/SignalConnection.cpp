#include "app/SignalConnection.h"

#include <dlfcn.h>

namespace quillora {

namespace {

template <typename F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

struct GObjectCalls {
  unsigned long (*connect)(void*, const char*, void*, void*, void*, int) =
      symbol<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data");
  void (*disconnect)(void*,
                     unsigned long) = symbol<void (*)(void*, unsigned long)>("g_signal_handler_disconnect");
  void* (*ref)(void*) = symbol<void* (*)(void*)>("g_object_ref");
  void (*unref)(void*) = symbol<void (*)(void*)>("g_object_unref");

  bool complete() const { return connect && disconnect && ref && unref; }
};

const GObjectCalls& gobject() {
  static const GObjectCalls calls;
  return calls;
}

}  // namespace

bool SignalConnection::connect(void* object, const char* signal, void* handler, void* data) {
  disconnect();
  const GObjectCalls& calls = gobject();
  if (!calls.complete() || !object) return false;
  handlerId_ = calls.connect(object, signal, handler, data, nullptr, 0);
  if (handlerId_ == 0) return false;
  object_ = calls.ref(object);
  return true;
}

void SignalConnection::disconnect() {
  if (!object_) return;
  const GObjectCalls& calls = gobject();
  calls.disconnect(object_, handlerId_);
  calls.unref(object_);
  object_ = nullptr;
  handlerId_ = 0;
}

}  // namespace quillora
