#include "foundation/ui/ToolkitPopup.h"

#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

// GtkWindowType's popup: a window the window manager does not frame.
constexpr int kPopupWindow = 1;

}  // namespace

bool toolkitPopupHoldsTheKeys() {
  static const auto currentGrab = runtimeSymbol<void* (*)()>("gtk_grab_get_current");
  static const auto toplevelOf = runtimeSymbol<void* (*)(void*)>("gtk_widget_get_toplevel");
  static const auto typeOf = runtimeSymbol<int (*)(void*)>("gtk_window_get_window_type");
  if (!currentGrab || !toplevelOf || !typeOf) return false;
  // A modal dialog holds the keys through a grab too, in a window of its own.
  void* grab = currentGrab();
  void* top = grab ? toplevelOf(grab) : nullptr;
  return top && typeOf(top) == kPopupWindow;
}

}  // namespace quillora
