#include "foundation/ui/ModalKeeper.h"

#include <algorithm>
#include <vector>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/WindowKeys.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace modal_keeper {

struct Gtk {
  int (*isModal)(void*) = runtimeSymbol<decltype(isModal)>("gtk_window_get_modal");
  void* (*transientFor)(void*) = runtimeSymbol<decltype(transientFor)>("gtk_window_get_transient_for");
  long long (*now)() = runtimeSymbol<decltype(now)>("g_get_monotonic_time");

  bool complete() const { return isModal && transientFor && now; }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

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
    if (standsOnScreen(shown.back().window)) activateForProgram(shown.back().window);
  } else if (opener && standsOnScreen(opener)) {
    activateForProgram(opener);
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
      activateForProgram(back.window);
    if (back.window && widget == back.owner) back = {};
    return;
  }
  giveBack() = {};
  void* modal = shown.back().window;
  // The modal window itself, and what it opened over itself (its own pop-ups), keep the keys.
  if (widget == modal || g.transientFor(widget) == modal) return;
  if (standsOnScreen(modal)) activateForProgram(modal);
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
