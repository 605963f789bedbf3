#include "foundation/ui/UserTime.h"

#include <algorithm>
#include <vector>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/GtkToplevels.h"
#include "foundation/ui/PersonsPresses.h"
#include "foundation/ui/WindowKeys.h"
#include "foundation/ui/XlibCalls.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace user_time {

struct Gtk {
  void* (*windowOf)(void*) = runtimeSymbol<decltype(windowOf)>("gtk_widget_get_window");
  int (*isMapped)(void*) = runtimeSymbol<decltype(isMapped)>("gtk_widget_get_mapped");
  int (*focusOnMap)(void*) = runtimeSymbol<decltype(focusOnMap)>("gtk_window_get_focus_on_map");
  void* (*defaultDisplay)() = runtimeSymbol<decltype(defaultDisplay)>("gdk_display_get_default");
  unsigned (*displayTime)(void*) = runtimeSymbol<decltype(displayTime)>("gdk_x11_display_get_user_time");
  void (*setTime)(void*, unsigned) = runtimeSymbol<decltype(setTime)>("gdk_x11_window_set_user_time");
  int (*acceptsFocus)(void*) = runtimeSymbol<decltype(acceptsFocus)>("gtk_window_get_accept_focus");
  void (*setAcceptFocus)(void*, int) = runtimeSymbol<decltype(setAcceptFocus)>("gtk_window_set_accept_focus");
  void* (*defaultScreen)() = runtimeSymbol<decltype(defaultScreen)>("gdk_screen_get_default");
  void* (*atom)(const char*) = runtimeSymbol<decltype(atom)>("gdk_atom_intern_static_string");
  int (*supports)(void*, void*) = runtimeSymbol<decltype(supports)>("gdk_x11_screen_supports_net_wm_hint");

  bool complete() const {
    return windowOf && isMapped && focusOnMap && defaultDisplay &&
           displayTime && setTime && acceptsFocus && setAcceptFocus && defaultScreen && atom && supports;
  }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}


struct Known {
  // The launch's time, taken as the first window is made.
  unsigned launch = 0;
  // The person's last key or click in the program (a frame of its windows too), which GDK
  // does not hear on a frame.
  unsigned lastOwn = 0;
  // The person's last key or click went to no window of the program's.
  bool elsewhere = false;
};

Known& known() {
  static Known state;
  return state;
}

// Server times wrap around after 49 days.
bool later(unsigned time, unsigned than) {
  return static_cast<int>(time - than) > 0;
}

unsigned timeToCarry() {
  const Gtk& g = gtk();
  const Known& k = known();
  if (k.elsewhere) return 0;
  unsigned time = g.displayTime(g.defaultDisplay());
  if (k.lastOwn && (!time || later(k.lastOwn, time))) time = k.lastOwn;
  return time ? time : k.launch;
}

// A window manager that reads no user times (fluxbox) gives every new window the keys: a
// window that is to come without them refuses them (the toolkit's accept-focus, the input
// hint) until the person presses a key or button in the program, or the program asks for
// them for it.
bool managerIgnoresTimes() {
  const Gtk& g = gtk();
  void* screen = g.defaultScreen();
  // No window manager at all gives the keys to none.
  return screen && g.supports(screen, g.atom("_NET_ACTIVE_WINDOW")) &&
         !g.supports(screen, g.atom("_NET_WM_USER_TIME"));
}

std::vector<void*>& refusing() {
  static std::vector<void*> windows;
  return windows;
}

void refuseKeys(void* window, bool refuse) {
  const Gtk& g = gtk();
  auto& windows = refusing();
  const auto found = std::find(windows.begin(), windows.end(), window);
  if (!refuse && found != windows.end()) {
    windows.erase(found);
    g.setAcceptFocus(window, 1);
  } else if (refuse && found == windows.end() && g.acceptsFocus(window) && managerIgnoresTimes()) {
    windows.push_back(window);
    g.setAcceptFocus(window, 0);
  }
}

void forgetWindow(void* window) {
  auto& windows = refusing();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

// A window on the screen has its time from GDK, of the keys and clicks it gets; a window
// shown without the keys keeps GDK's 0.
void carry(void* window, unsigned time) {
  const Gtk& g = gtk();
  const XlibCalls* x = xlib();
  void* shown = g.windowOf(window);
  if (!shown || !x || g.isMapped(window)) return;
  if (!g.focusOnMap(window))
    time = 0;
  else
    g.setTime(shown, time);
  // GDK puts the time on the window it names in _NET_WM_USER_TIME_WINDOW; icewm reads the
  // window's own.
  setNumberProperty(x->xidOf(shown), "_NET_WM_USER_TIME", time);
  refuseKeys(window, time == 0);
}

void carryOnEveryWindowAway() {
  const unsigned time = timeToCarry();
  gtk_toplevels::firstWindow([time](void* window) {
    carry(window, time);
    return false;  // every one
  });
}

void heardRealize(void* window) {
  const Gtk& g = gtk();
  Known& k = known();
  if (!k.launch) {
    // GDK has the startup notification's time before any event; else the server's now, which a
    // press of the person's after the launch follows.
    k.launch = g.displayTime(g.defaultDisplay());
    if (!k.launch) {
      const XlibCalls* x = xlib();
      void* shown = g.windowOf(window);
      k.launch = x && shown ? x->serverTime(shown) : 0;
    }
  }
  carry(window, timeToCarry());
}

// Hidden, the window carries the time of its next showing.
void heardUnmap(void* window) {
  carry(window, timeToCarry());
}

void heardPress() {
  PressHeard press;
  if (!lastPressHeard(press)) return;
  // A key reaches the program's window that is active; a menu of it keeps that one active.
  const bool ours =
      press.key ? press.keyReachedProgram || activeWindowBut(nullptr) : framesProgramWindow(press.frame);
  Known& k = known();
  k.elsewhere = !ours;
  if (ours) k.lastOwn = press.time;
  // The person is in the program again: the windows that refused the keys as they came take
  // them when the window manager offers them (fluxbox leaves them out of its switch by keys
  // meanwhile). It gives the keys as it handles a new window's map, which may come well
  // after the program heard of the map, and never later.
  if (ours) {
    const Gtk& g = gtk();
    std::vector<void*> arrived;
    for (void* window : refusing()) {
      if (g.isMapped(window)) arrived.push_back(window);
    }
    for (void* window : arrived) refuseKeys(window, false);
    // The click that brings the person back found the window refusing the keys, and the
    // window manager gave it none: the window clicked asks for them now.
    const XlibCalls* x = xlib();
    for (void* window : arrived) {
      void* shown = g.windowOf(window);
      if (!press.key && x && shown && frameHolding(x->xidOf(shown)) == press.frame)
        activateForProgram(window);
    }
  }
  carryOnEveryWindowAway();
}

}  // namespace user_time

void carryPersonsTime() {
  using namespace user_time;
  static const bool installed = [] {
    if (!gtk().complete() || !xlib()) return false;
    onEveryPress(heardPress);
    return watchPersonsPresses() && onEveryFramedWindow("realize", heardRealize) &&
           onEveryFramedWindow("unmap", heardUnmap) && onEveryFramedWindow("unrealize", forgetWindow);
  }();
  (void)installed;
}

void carryTimeNow(void* gtkWindow) {
  using namespace user_time;
  if (gtkWindow && gtk().complete() && xlib()) carry(gtkWindow, timeToCarry());
}

void acceptKeysAgain(void* gtkWindow) {
  using namespace user_time;
  if (gtkWindow && gtk().complete()) refuseKeys(gtkWindow, false);
}

void carryTimeAtStart(void* gtkWindow) {
  using namespace user_time;
  if (!gtkWindow || !gtk().complete() || !xlib()) return;
  const PressesWaiting waiting = pressesWaiting();
  // Where a press went is known only once handled: a button counts where the pointer is now,
  // a key where the server has the keys now.
  const bool elsewhere = (waiting.button && !framesProgramWindow(frameUnderPointer())) ||
                         (waiting.key && !framesProgramWindow(frameHolding(serverFocus())));
  if (!elsewhere) return;
  // Until the program hears the press itself.
  known().elsewhere = true;
  carryOnEveryWindowAway();
}

}  // namespace quillora
