#include "foundation/ui/ModalKeeper.h"

#include <algorithm>
#include <vector>

#include "foundation/ui/GtkSupport.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace modal_keeper {

struct Gtk {
  int (*kindOf)(void*) = runtimeSymbol<decltype(kindOf)>("gtk_window_get_window_type");
  int (*isModal)(void*) = runtimeSymbol<decltype(isModal)>("gtk_window_get_modal");
  int (*isActive)(void*) = runtimeSymbol<decltype(isActive)>("gtk_window_is_active");
  int (*isMapped)(void*) = runtimeSymbol<decltype(isMapped)>("gtk_widget_get_mapped");
  void* (*transientFor)(void*) = runtimeSymbol<decltype(transientFor)>("gtk_window_get_transient_for");
  void* (*listToplevels)() = runtimeSymbol<decltype(listToplevels)>("gtk_window_list_toplevels");
  void (*freeList)(void*) = runtimeSymbol<decltype(freeList)>("g_list_free");
  void* (*windowOf)(void*) = runtimeSymbol<decltype(windowOf)>("gtk_widget_get_window");
  int (*stateOf)(void*) = runtimeSymbol<decltype(stateOf)>("gdk_window_get_state");
  void (*presentWithTime)(void*, unsigned) =
      runtimeSymbol<decltype(presentWithTime)>("gtk_window_present_with_time");
  unsigned (*serverTime)(void*) = runtimeSymbol<decltype(serverTime)>("gdk_x11_get_server_time");
  long long (*now)() = runtimeSymbol<decltype(now)>("g_get_monotonic_time");

  bool complete() const {
    return kindOf && isModal && isActive && isMapped && transientFor && listToplevels && freeList &&
           windowOf && stateOf && presentWithTime && now;
  }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

// GLib's list cell, as gtk_window_list_toplevels hands it out.
struct ListCell {
  void* data;
  ListCell* next;
  ListCell* previous;
};

constexpr int kToplevel = 0;   // GTK_WINDOW_TOPLEVEL: menus, pop-ups and tips are no such window
constexpr int kIconified = 2;  // GDK_WINDOW_STATE_ICONIFIED

// A modal window on the screen and the window that was active as it came.
struct ModalWindow {
  void* window;
  void* opener;
};

// The opener the keys went back to as the last modal window closed, other than the modal
// window's owner, which the window manager may still give them to for a moment after.
struct GiveBack {
  void* window = nullptr;
  void* owner = nullptr;
  long long until = 0;
};
constexpr long long kGiveBackMicroseconds = 750000;

GiveBack& giveBack() {
  static GiveBack back;
  return back;
}

std::vector<ModalWindow>& modalWindows() {
  static std::vector<ModalWindow> shown;
  return shown;
}

// Whether the window is still one of the program's, on the screen and not minimised.
bool standsOnScreen(void* window) {
  const Gtk& g = gtk();
  bool found = false;
  void* list = g.listToplevels();
  for (auto* cell = static_cast<ListCell*>(list); cell && !found; cell = cell->next)
    found = cell->data == window;
  g.freeList(list);
  if (!found || !g.isMapped(window)) return false;
  void* shown = g.windowOf(window);
  return shown && !(g.stateOf(shown) & kIconified);
}

void* activeWindowBut(void* modal) {
  const Gtk& g = gtk();
  void* active = nullptr;
  void* list = g.listToplevels();
  for (auto* cell = static_cast<ListCell*>(list); cell && !active; cell = cell->next) {
    if (cell->data != modal && g.kindOf(cell->data) == kToplevel && g.isActive(cell->data))
      active = cell->data;
  }
  g.freeList(list);
  return active;
}

// Activates the window with a time stamp of the server's own now: a window manager that
// keeps windows from taking the focus (mutter, metacity) refuses a request without one.
void present(void* window) {
  const Gtk& g = gtk();
  unsigned now = 0;  // GDK_CURRENT_TIME
  if (g.serverTime && onX11Display()) {
    if (void* shown = g.windowOf(window)) now = g.serverTime(shown);
  }
  g.presentWithTime(window, now);
}

void heardMap(void* widget) {
  const Gtk& g = gtk();
  if (!g.isModal(widget)) return;
  auto& shown = modalWindows();
  if (std::any_of(shown.begin(), shown.end(), [widget](const ModalWindow& m) { return m.window == widget; }))
    return;
  void* opener = activeWindowBut(widget);
  // No window has the keys while one modal window follows another (a question after a
  // dialog): the keys go back where the first would have given them.
  if (!opener && !shown.empty()) opener = shown.back().opener;
  if (!opener) opener = g.transientFor(widget);
  shown.push_back({widget, opener});
}

void heardUnmap(void* widget) {
  const Gtk& g = gtk();
  auto& shown = modalWindows();
  const auto found =
      std::find_if(shown.begin(), shown.end(), [widget](const ModalWindow& m) { return m.window == widget; });
  if (found == shown.end()) return;
  const bool last = found + 1 == shown.end();
  void* opener = found->opener;
  shown.erase(found);
  if (!last) return;
  if (!shown.empty()) {
    if (standsOnScreen(shown.back().window)) present(shown.back().window);
  } else if (opener && standsOnScreen(opener)) {
    present(opener);
    // A window manager gives the keys to the owner of a window that closes, sometimes after
    // the program gave them to the opener (mutter).
    void* owner = g.transientFor(widget);
    if (owner && owner != opener) giveBack() = {opener, owner, g.now() + kGiveBackMicroseconds};
  }
}

void heardFocus(void* widget) {
  const Gtk& g = gtk();
  auto& shown = modalWindows();
  if (shown.empty()) {
    // The window manager's own choice, once: the opener takes the keys again.
    GiveBack& back = giveBack();
    if (back.window && widget == back.owner && g.now() < back.until && standsOnScreen(back.window))
      present(back.window);
    if (back.window && widget == back.owner) back = {};
    return;
  }
  giveBack() = {};
  void* modal = shown.back().window;
  // The modal window itself, and what it opened over itself (its own pop-ups), keep the keys.
  if (widget == modal || g.transientFor(widget) == modal) return;
  if (standsOnScreen(modal)) present(modal);
}

}  // namespace modal_keeper

void keepModalWindowsInFront() {
  using namespace modal_keeper;
  static const bool installed = [] {
    if (!gtk().complete()) return false;
    return onEveryFramedWindow("map", heardMap) && onEveryFramedWindow("unmap", heardUnmap) &&
           onEveryFramedWindow("focus-in-event", heardFocus);
  }();
  (void)installed;
}

}  // namespace quillora
