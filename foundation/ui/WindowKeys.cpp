#include "foundation/ui/WindowKeys.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

#include "foundation/ui/GtkSupport.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace window_keys {

struct Gtk {
  void (*focusOnMap)(void*, int) = runtimeSymbol<decltype(focusOnMap)>("gtk_window_set_focus_on_map");
  void (*presentWithTime)(void*, unsigned) =
      runtimeSymbol<decltype(presentWithTime)>("gtk_window_present_with_time");
  unsigned (*eventTime)() = runtimeSymbol<decltype(eventTime)>("gtk_get_current_event_time");
  int (*isActive)(void*) = runtimeSymbol<decltype(isActive)>("gtk_window_is_active");
  int (*isMapped)(void*) = runtimeSymbol<decltype(isMapped)>("gtk_widget_get_mapped");
  void* (*transientFor)(void*) = runtimeSymbol<decltype(transientFor)>("gtk_window_get_transient_for");
  void* (*listToplevels)() = runtimeSymbol<decltype(listToplevels)>("gtk_window_list_toplevels");
  void (*freeList)(void*) = runtimeSymbol<decltype(freeList)>("g_list_free");
  int (*kindOf)(void*) = runtimeSymbol<decltype(kindOf)>("gtk_window_get_window_type");
  void* (*windowOf)(void*) = runtimeSymbol<decltype(windowOf)>("gtk_widget_get_window");
  int (*stateOf)(void*) = runtimeSymbol<decltype(stateOf)>("gdk_window_get_state");
  void (*raise)(void*) = runtimeSymbol<decltype(raise)>("gdk_window_raise");
  long long (*now)() = runtimeSymbol<decltype(now)>("g_get_monotonic_time");
  unsigned (*onIdle)(int (*)(void*), void*) = runtimeSymbol<decltype(onIdle)>("g_idle_add");
  // X11 only.
  unsigned (*serverTime)(void*) = runtimeSymbol<decltype(serverTime)>("gdk_x11_get_server_time");

  bool complete() const {
    return focusOnMap && presentWithTime && eventTime && isActive && isMapped && transientFor &&
           listToplevels && freeList && kindOf && windowOf && stateOf && raise && now && onIdle;
  }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

// The Xlib calls that ask the window manager to take its flag back.
struct Xlib {
  void* (*display)() = runtimeSymbol<decltype(display)>("gdk_x11_get_default_xdisplay");
  unsigned long (*root)() = runtimeSymbol<decltype(root)>("gdk_x11_get_default_root_xwindow");
  unsigned long (*xidOf)(void*) = runtimeSymbol<decltype(xidOf)>("gdk_x11_window_get_xid");
  unsigned long (*internAtom)(void*, const char*, int) = runtimeSymbol<decltype(internAtom)>("XInternAtom");
  int (*sendEvent)(void*, unsigned long, int, long, void*) = runtimeSymbol<decltype(sendEvent)>("XSendEvent");
  int (*flush)(void*) = runtimeSymbol<decltype(flush)>("XFlush");
  int (*inputFocus)(void*, unsigned long*, int*) = runtimeSymbol<decltype(inputFocus)>("XGetInputFocus");
  int (*queryTree)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**,
                   unsigned*) = runtimeSymbol<decltype(queryTree)>("XQueryTree");
  int (*free)(void*) = runtimeSymbol<decltype(free)>("XFree");

  bool complete() const {
    return display && root && xidOf && internAtom && sendEvent && flush && inputFocus && queryTree && free;
  }
};

const Xlib& xlib() {
  static const Xlib functions;
  return functions;
}

// Xlib's XClientMessageEvent, inside the XEvent union it is sent as.
struct ClientMessage {
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  unsigned long window;
  unsigned long messageType;
  int format;
  long data[5];
};
union XEventBuffer {
  ClientMessage message;
  long pad[24];
};
constexpr int kClientMessage = 33;
constexpr long kSubstructureNotifyMask = 1L << 19;
constexpr long kSubstructureRedirectMask = 1L << 20;
constexpr long kRemoveState = 0;      // _NET_WM_STATE_REMOVE
constexpr long kFromApplication = 1;  // the request's source: an ordinary program

// GLib's list cell, as gtk_window_list_toplevels hands it out.
struct ListCell {
  void* data;
  ListCell* next;
  ListCell* previous;
};

constexpr int kToplevel = 0;   // GTK_WINDOW_TOPLEVEL: menus, pop-ups and tips are no such window
constexpr int kIconified = 2;  // GDK_WINDOW_STATE_ICONIFIED

// How long a window shown without the keys hands back keys that the window manager gives
// it, from the moment it is on the screen and again from the moment the keys are back: a
// window manager gives them as it puts the window on the screen, fluxbox now and then a
// second time right after they went back; a person who clicks the window or picks it
// from the task bar does so later.
constexpr long long kHoldMicroseconds = 1000000;
// A window manager that insists has its way.
constexpr int kMostGiveBacks = 3;

// A window shown without the keys, and the window that keeps them.
struct QuietShow {
  void* window;
  void* keeper;
  // Shown over the others: raised once on the screen. A window shown in its place is not
  // (xfwm4 gives a raised window the keys).
  bool overOthers;
  // The moment the hold ends; 0 until the window is on the screen, and while the keys are
  // on their way back to the keeper.
  long long until = 0;
  bool mapped = false;
  int givenBack = 0;
  // The window manager gave it the keys: whether they go back is decided once the events
  // that came with them are handled. A press into the window, before or meanwhile, is the
  // person's: the hold ends with it.
  bool deciding = false;
};

// A window shown at the person's request, which asks for the keys with the time of that
// request once it is on the screen.
struct AskedShow {
  void* window;
  unsigned time;
};

std::vector<QuietShow>& quietShows() {
  static std::vector<QuietShow> shows;
  return shows;
}

std::vector<AskedShow>& askedShows() {
  static std::vector<AskedShow> shows;
  return shows;
}

template <typename Show>
void forget(std::vector<Show>& shows, void* window) {
  shows.erase(
      std::remove_if(shows.begin(), shows.end(), [window](const Show& s) { return s.window == window; }),
      shows.end());
}

void raiseWindow(void* window) {
  const Gtk& g = gtk();
  if (void* shown = g.windowOf(window)) g.raise(shown);
}

// Asks the window manager to take back its flag that the window asks for attention, which
// kwin and icewm set on a window that comes without the keys.
void dropAttentionFlag(void* window) {
  const Xlib& x = xlib();
  void* shown = gtk().windowOf(window);
  if (!shown || !x.complete() || !onX11Display()) return;
  void* display = x.display();
  XEventBuffer event{};
  event.message.type = kClientMessage;
  event.message.sendEvent = 1;
  event.message.display = display;
  event.message.window = x.xidOf(shown);
  event.message.messageType = x.internAtom(display, "_NET_WM_STATE", 0);
  event.message.format = 32;
  event.message.data[0] = kRemoveState;
  event.message.data[1] = static_cast<long>(x.internAtom(display, "_NET_WM_STATE_DEMANDS_ATTENTION", 0));
  event.message.data[3] = kFromApplication;
  x.sendEvent(display, x.root(), 0, kSubstructureRedirectMask | kSubstructureNotifyMask, &event);
  x.flush(display);
}

void heardMapped(void* window) {
  const Gtk& g = gtk();
  auto& asked = askedShows();
  const auto request =
      std::find_if(asked.begin(), asked.end(), [window](const AskedShow& s) { return s.window == window; });
  if (request != asked.end()) {
    const unsigned time = request->time;
    asked.erase(request);
    g.presentWithTime(window, time);
  }
  auto& quiet = quietShows();
  const auto hold =
      std::find_if(quiet.begin(), quiet.end(), [window](const QuietShow& s) { return s.window == window; });
  if (hold == quiet.end() || hold->mapped) return;
  hold->mapped = true;
  if (!hold->givenBack) hold->until = g.now() + kHoldMicroseconds;
  // A window manager puts a window that comes without the keys below the window that has
  // them (metacity, mutter, kwin), whatever the window asked for before it was mapped.
  if (hold->overOthers) raiseWindow(window);
  dropAttentionFlag(window);
}

void heardUnmapped(void* window) {
  forget(askedShows(), window);
  forget(quietShows(), window);
}

// Whether the X server has the keys in the window (in it, or in the child GDK gives them to);
// true where that cannot be told. A focus the toolkit merely reports (tests make such)
// is no window manager's doing.
bool serverFocusIn(void* window) {
  const Xlib& x = xlib();
  void* shown = gtk().windowOf(window);
  if (!shown || !x.complete() || !onX11Display()) return true;
  void* display = x.display();
  unsigned long focus = 0, root = 0, parent = 0, *children = nullptr;
  int revert = 0;
  unsigned count = 0;
  x.inputFocus(display, &focus, &revert);
  const unsigned long own = x.xidOf(shown);
  if (focus == own) return true;
  // The focus may be None or PointerRoot, which are no windows.
  if (focus <= 1 || !x.queryTree(display, focus, &root, &parent, &children, &count)) return false;
  if (children) x.free(children);
  return parent == own;
}

// Decides, once the events the server had sent by then are handled, whether the keys the
// window manager gave to windows held go back: a click into the window is the person's,
// and its press comes right after the keys (the window manager passes the click on once
// it has given them), ending the hold before this runs.
int decideGivenKeys(void*) {
  const wxMouseState mouse = wxGetMouseState();
  const bool pressing = mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.RightIsDown();
  auto& quiet = quietShows();
  for (auto hold = quiet.begin(); hold != quiet.end();) {
    if (!hold->deciding) {
      ++hold;
      continue;
    }
    hold->deciding = false;
    if (pressing || hold->givenBack >= kMostGiveBacks || !standsOnScreen(hold->keeper) ||
        !serverFocusIn(hold->window)) {
      hold = quiet.erase(hold);
      continue;
    }
    ++hold->givenBack;
    hold->until = 0;
    activateForProgram(hold->keeper);
    dropAttentionFlag(hold->window);
    ++hold;
  }
  return 0;  // once
}

void heardFocus(void* window) {
  const Gtk& g = gtk();
  auto& quiet = quietShows();
  const long long now = g.now();
  for (QuietShow& hold : quiet) {
    if (hold.keeper != window || !hold.givenBack || hold.until) continue;
    hold.until = now + kHoldMicroseconds;
    // The window manager raised the keeper as it activated it: the window shown goes back
    // over it. Raised before the keeper has the keys, fluxbox gives them to it again (it
    // lets only the window with the keys rise: there the keeper stays over it).
    if (hold.overOthers) raiseWindow(hold.window);
  }
  const auto found =
      std::find_if(quiet.begin(), quiet.end(), [window](const QuietShow& s) { return s.window == window; });
  if (found == quiet.end() || found->deciding) return;
  if (found->until && now > found->until) {
    quiet.erase(found);
    return;
  }
  found->deciding = true;
  g.onIdle(decideGivenKeys, nullptr);
}

// The person clicked into the window: keys it has or gets from now on are the person's
// choice, whether the window manager gave them before the click, with it, or (without a
// window manager) the click came before a program put them there.
void heardPress(void* window) {
  forget(quietShows(), window);
}

bool install() {
  static const bool installed = gtk().complete() && onEveryFramedWindow("map-event", heardMapped) &&
                                onEveryFramedWindow("unmap", heardUnmapped) &&
                                onEveryFramedWindow("focus-in-event", heardFocus) &&
                                onEveryFramedWindowsWidget("button-press-event", heardPress);
  return installed;
}

// The window comes without the keys: they stay with the program's window that has them,
// else with the window it belongs to.
void holdKeysAsShown(void* window, bool overOthers) {
  const Gtk& g = gtk();
  forget(askedShows(), window);
  forget(quietShows(), window);
  void* keeper = activeWindowBut(nullptr);
  if (!keeper || keeper == window) keeper = g.transientFor(window);
  quietShows().push_back({window, keeper, overOthers});
}

}  // namespace window_keys

unsigned personsEventTime() {
  const window_keys::Gtk& g = window_keys::gtk();
  return g.eventTime ? g.eventTime() : 0;
}

bool showWithKeys(wxWindow* topLevel, unsigned eventTime) {
  const window_keys::Gtk& g = window_keys::gtk();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !window_keys::install()) return false;
  window_keys::forget(window_keys::quietShows(), widget);
  window_keys::forget(window_keys::askedShows(), widget);
  // GDK shows a window that asks for no keys with the time 0, which every window manager
  // takes as "never".
  g.focusOnMap(widget, 1);
  if (!topLevel->IsShown()) {
    // wxWidgets may put the showing off until the window manager has told the size of the
    // frame: the window asks for the keys once it is on the screen.
    window_keys::askedShows().push_back({widget, eventTime});
    sizeBeforeFirstShow(topLevel);
    topLevel->Show();
    return true;
  }
  g.presentWithTime(widget, eventTime);
  return true;
}

bool showWithoutFocus(wxWindow* topLevel) {
  const window_keys::Gtk& g = window_keys::gtk();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !window_keys::install()) return false;
  if (!topLevel->IsShown()) {
    g.focusOnMap(widget, 0);
    window_keys::holdKeysAsShown(widget, true);
    sizeBeforeFirstShow(topLevel);
    topLevel->Show();
  }
  if (void* window = g.windowOf(widget)) g.raise(window);
  return true;
}

bool nextShowWithoutFocus(wxWindow* topLevel) {
  const window_keys::Gtk& g = window_keys::gtk();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !window_keys::install()) return false;
  g.focusOnMap(widget, 0);
  window_keys::holdKeysAsShown(widget, false);
  // The window manager reads the wish as the window is mapped; later showings focus again.
  return onToolkitEvent(topLevel, "map-event", [widget] { window_keys::gtk().focusOnMap(widget, 1); });
}

void bringForward(wxWindow* topLevel) {
  if (!topLevel) return;
  if (void* widget = topLevel->GetHandle()) window_keys::forget(window_keys::quietShows(), widget);
  topLevel->Raise();
}

void* activeWindowBut(void* except) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!g.complete()) return nullptr;
  void* active = nullptr;
  void* list = g.listToplevels();
  for (auto* cell = static_cast<window_keys::ListCell*>(list); cell && !active; cell = cell->next) {
    if (cell->data != except && g.kindOf(cell->data) == window_keys::kToplevel && g.isActive(cell->data))
      active = cell->data;
  }
  g.freeList(list);
  return active;
}

bool standsOnScreen(void* gtkWindow) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!gtkWindow || !g.complete()) return false;
  bool found = false;
  void* list = g.listToplevels();
  for (auto* cell = static_cast<window_keys::ListCell*>(list); cell && !found; cell = cell->next)
    found = cell->data == gtkWindow;
  g.freeList(list);
  if (!found || !g.isMapped(gtkWindow)) return false;
  void* shown = g.windowOf(gtkWindow);
  return shown && !(g.stateOf(shown) & window_keys::kIconified);
}

void activateForProgram(void* gtkWindow) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!gtkWindow || !g.complete()) return;
  unsigned now = 0;  // GDK_CURRENT_TIME
  if (g.serverTime && onX11Display()) {
    if (void* shown = g.windowOf(gtkWindow)) now = g.serverTime(shown);
  }
  g.presentWithTime(gtkWindow, now);
}

}  // namespace quillora
