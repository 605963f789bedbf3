#pragma once

namespace quillora {

// A handler connected to a signal of a GLib object through GLib's own functions (looked
// up at run time: the toolkit does not pass on the web engine's signals). The object is
// held until the handler is disconnected, since the window that owns it may destroy it
// first.
class SignalConnection {
 public:
  SignalConnection() = default;
  ~SignalConnection() { disconnect(); }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  // Connects the handler (a C function of the signal's arguments, then the data); false
  // when GLib's functions cannot be found or the object has no such signal.
  bool connect(void* object, const char* signal, void* handler, void* data);
  void disconnect();
  // The object while connected, else null.
  void* object() const { return object_; }

 private:
  void* object_ = nullptr;
  unsigned long handlerId_ = 0;
};

}  // namespace quillora
