#pragma once
#include <dlfcn.h>

namespace quillora {

// A function of a library the program has loaded (GLib, GTK and WebKit under wxWidgets),
// looked up by name when it runs; null when no loaded library has it.
template <typename F>
F runtimeSymbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace quillora
