/*
 * Keeps one handler connected to an object and holds a reference to the object meanwhile. The four
 * functions it calls are looked up once, on first use, and nothing is connected unless all of them
 * were found.
 */
#include "app/SignalConnection.h"

#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

struct GObjectCalls {
  unsigned long (*connect)(void*, const char*, void*, void*, void*, int) =
      runtimeSymbol<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data");
  void (*disconnect)(void*, unsigned long) =
      runtimeSymbol<void (*)(void*, unsigned long)>("g_signal_handler_disconnect");
  void* (*ref)(void*) = runtimeSymbol<void* (*)(void*)>("g_object_ref");
  void (*unref)(void*) = runtimeSymbol<void (*)(void*)>("g_object_unref");

  bool complete() const { return connect && disconnect && ref && unref; }
};

const GObjectCalls& gobject() {
  static const GObjectCalls calls;
  return calls;
}

}  // namespace

bool SignalConnection::connect(void* object, const char* signal, void* handler, void* data) {
  // An earlier connection is ended first, so its handler and reference are not lost when the
  // members are overwritten.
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
  // The handler goes before the reference, which may be the last one keeping the object alive.
  calls.disconnect(object_, handlerId_);
  calls.unref(object_);
  object_ = nullptr;
  handlerId_ = 0;
}

}  // namespace quillora
