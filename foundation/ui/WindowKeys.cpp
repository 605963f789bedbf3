#include "foundation/ui/WindowKeys.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/GtkToplevels.h"
#include "foundation/ui/PersonsPresses.h"
#include "foundation/ui/UserTime.h"
#include "foundation/ui/XlibCalls.h"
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
  void* (*windowOf)(void*) = runtimeSymbol<decltype(windowOf)>("gtk_widget_get_window");
  int (*stateOf)(void*) = runtimeSymbol<decltype(stateOf)>("gdk_window_get_state");
  void (*raise)(void*) = runtimeSymbol<decltype(raise)>("gdk_window_raise");
  long long (*now)() = runtimeSymbol<decltype(now)>("g_get_monotonic_time");
  void* (*defaultDisplay)() = runtimeSymbol<decltype(defaultDisplay)>("gdk_display_get_default");
  // X11 only.
  unsigned (*userTime)(void*) = runtimeSymbol<decltype(userTime)>("gdk_x11_display_get_user_time");
  unsigned (*onIdle)(int (*)(void*), void*) = runtimeSymbol<decltype(onIdle)>("g_idle_add");

  bool complete() const {
    return focusOnMap && presentWithTime && eventTime && isActive && isMapped && transientFor &&
           windowOf && stateOf && raise && now && onIdle;
  }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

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
  // One of the windows the start shows with the keys (the splash, the main window): keys a
  // window manager gives it as it comes stay, unless the person has put them in another
  // program since the start began.
  bool startsOwn = false;
  // The moment the hold ends; 0 until the window is on the screen, and while the keys are
  // on their way back to a window of the program's.
  long long until = 0;
  bool mapped = false;
  int givenBack = 0;
  // The window of the program's the keys last went back to.
  void* handedTo = nullptr;
  // The window manager gave it the keys: whether they go back is decided once the events
  // that came with them are handled. A press into the window, before or meanwhile, is the
  // person's: the hold ends with it.
  bool deciding = false;
  // The presses heard as it came on the screen, or as the keys last went back: one of the
  // person's after it that could have given the window the keys (a press on its frame, a
  // window manager's key) makes them the person's choice.
  unsigned long pressMark = 0;
};

// A window shown at the person's request, which asks for the keys with the time of that
// request once it is on the screen.
struct AskedShow {
  void* window;
  unsigned time;
};

// Where the keys last went by the person's or the program's doing (not the window
// manager's own, handed back): a window of the program's, another program's top-level
// window, or nowhere the program knows.
struct Holder {
  void* ours = nullptr;
  unsigned long theirs = 0;
};

// The start: whether it began, and the presses heard by then.
struct Start {
  bool begun = false;
  unsigned long pressMark = 0;
};

std::vector<QuietShow>& quietShows() {
  static std::vector<QuietShow> shows;
  return shows;
}

std::vector<AskedShow>& askedShows() {
  static std::vector<AskedShow> shows;
  return shows;
}

Holder& lastHolder() {
  static Holder holder;
  return holder;
}

Start& start() {
  static Start begun;
  return begun;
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

// The GTK window's X window; 0 off X11 or before it is realized.
unsigned long xWindowOf(void* window) {
  const XlibCalls* x = xlib();
  void* shown = window ? gtk().windowOf(window) : nullptr;
  return x && shown ? x->xidOf(shown) : 0;
}

// The X server's time now, as the GTK window's X connection has it; 0 off X11.
unsigned serverTimeFor(void* window) {
  const XlibCalls* x = xlib();
  void* shown = window ? gtk().windowOf(window) : nullptr;
  return x && shown ? x->serverTime(shown) : 0;
}

// The time to ask for the keys with: the person's key or click given, else the last one the
// program had, else (none yet) the server's now. GDK would send a request without one.
unsigned timeToAskWith(void* window, unsigned time) {
  const Gtk& g = gtk();
  if (!time && g.userTime && g.defaultDisplay && xlib()) time = g.userTime(g.defaultDisplay());
  return time ? time : serverTimeFor(window);
}

// Asks the window manager to take back its flag that the window asks for attention, which
// kwin and icewm set on a window that comes without the keys.
void dropAttentionFlag(void* window) {
  askForWindowState(xWindowOf(window), 0, "_NET_WM_STATE_DEMANDS_ATTENTION");
}

void heardMapped(void* window) {
  const Gtk& g = gtk();
  auto& asked = askedShows();
  const auto request =
      std::find_if(asked.begin(), asked.end(), [window](const AskedShow& s) { return s.window == window; });
  if (request != asked.end()) {
    const unsigned time = request->time;
    asked.erase(request);
    g.presentWithTime(window, timeToAskWith(window, time));
  }
  auto& quiet = quietShows();
  const auto hold =
      std::find_if(quiet.begin(), quiet.end(), [window](const QuietShow& s) { return s.window == window; });
  if (hold == quiet.end() || hold->mapped) return;
  hold->mapped = true;
  hold->pressMark = pressesSoFar();
  if (!hold->givenBack) hold->until = g.now() + kHoldMicroseconds;
  // A window manager puts a window that comes without the keys below the window that has
  // them (metacity, mutter, kwin), whatever the window asked for before it was mapped.
  if (hold->overOthers) raiseWindow(window);
  dropAttentionFlag(window);
}

void heardUnmapped(void* window) {
  forget(askedShows(), window);
  forget(quietShows(), window);
  if (lastHolder().ours == window) lastHolder() = {};
}

// Whether the X server has the keys in the window (in it, or in the child GDK gives them to);
// true where that cannot be told. A focus the toolkit merely reports (tests make such)
// is no window manager's doing.
bool serverFocusIn(void* window) {
  const XlibCalls* x = xlib();
  const unsigned long own = xWindowOf(window);
  if (!x || !own) return true;
  const unsigned long focus = serverFocus();
  return focus && frameHolding(focus) == frameHolding(own);
}

// Gives the keys back to where they were before the window manager gave them to the held
// window: the program's window or another program's window the person or the program put
// them in, else the window the hold keeps them for. False when there is nowhere to go.
bool handBack(QuietShow& hold) {
  Holder target = lastHolder();
  if (target.ours == hold.window || (target.ours && !standsOnScreen(target.ours))) target = {};
  if (!target.ours && !target.theirs) target.ours = hold.keeper;
  if (target.theirs) {
    askToActivate(target.theirs, serverTimeFor(hold.window), xWindowOf(hold.window));
    hold.until = gtk().now() + kHoldMicroseconds;
  } else {
    if (!target.ours || target.ours == hold.window || !standsOnScreen(target.ours)) return false;
    hold.handedTo = target.ours;
    hold.until = 0;
    activateForProgram(target.ours);
  }
  ++hold.givenBack;
  hold.pressMark = pressesSoFar();
  dropAttentionFlag(hold.window);
  return true;
}

// Decides, once the events the server had sent by then are handled, whether the keys the
// window manager gave to windows held go back: the person's key or click that could have
// given them (a click on the window's frame, a window manager's key) came before, and a
// click into the window ends the hold before this runs (the window manager passes the
// click on once it has given the keys).
int decideGivenKeys(void*) {
  const wxMouseState mouse = wxGetMouseState();
  const bool pressing = mouse.LeftIsDown() || mouse.MiddleIsDown() || mouse.RightIsDown();
  const bool personsElsewhere = lastHolder().theirs && pressedSince(start().pressMark, 0);
  auto& quiet = quietShows();
  for (auto hold = quiet.begin(); hold != quiet.end();) {
    if (!hold->deciding) {
      ++hold;
      continue;
    }
    hold->deciding = false;
    const bool persons = pressing || pressedSince(hold->pressMark, frameHolding(xWindowOf(hold->window)));
    if (persons || hold->givenBack >= kMostGiveBacks) {
      lastHolder() = {hold->window, 0};
      hold = quiet.erase(hold);
      continue;
    }
    // Gone on already: the keys the window manager gave are its own no more.
    if (!serverFocusIn(hold->window)) {
      ++hold;
      continue;
    }
    // The start's own window keeps what the window manager gives it as it comes, unless the
    // person has put the keys in another program meanwhile.
    if (hold->startsOwn && !personsElsewhere) {
      lastHolder() = {hold->window, 0};
      ++hold;
      continue;
    }
    if (!handBack(*hold)) {
      hold = quiet.erase(hold);
      continue;
    }
    ++hold;
  }
  return 0;  // once
}

void heardFocus(void* window) {
  const Gtk& g = gtk();
  auto& quiet = quietShows();
  const long long now = g.now();
  for (QuietShow& hold : quiet) {
    if (hold.handedTo != window || !hold.givenBack || hold.until) continue;
    hold.until = now + kHoldMicroseconds;
    // The window manager raised the keeper as it activated it: the window shown goes back
    // over it. Raised before the keeper has the keys, fluxbox gives them to it again (it
    // lets only the window with the keys rise: there the keeper stays over it).
    if (hold.overOthers) raiseWindow(hold.window);
  }
  const auto found =
      std::find_if(quiet.begin(), quiet.end(), [window](const QuietShow& s) { return s.window == window; });
  if (found == quiet.end() || (found->until && now > found->until)) {
    if (found != quiet.end()) quiet.erase(found);
    lastHolder() = {window, 0};
    return;
  }
  if (found->deciding) return;
  found->deciding = true;
  g.onIdle(decideGivenKeys, nullptr);
}

// The person clicked another program's window: the keys are where the person put them,
// even should the window manager hand them to a window of the program's before the
// program hears where they went.
void heardButtonPress(unsigned long frame) {
  if (!frame || framesProgramWindow(frame)) return;
  if (const unsigned long client = clientWithin(frame)) lastHolder() = {nullptr, client};
}

// Where the keys went from a window of the program's, once the events that came with them
// are handled: another program's window (a key of the window manager's, for one) is where
// keys a window manager hands the program's windows as they come go back to. A window of
// the program's says so itself as it gets them.
int noteWhereKeysWent(void* pending) {
  *static_cast<bool*>(pending) = false;
  const unsigned long focus = serverFocus();
  const unsigned long client = focus && !framesProgramWindow(frameHolding(focus)) ? clientHolding(focus) : 0;
  if (client) lastHolder() = {nullptr, client};
  return 0;  // once
}

void heardFocusOut(void*) {
  static bool pending = false;
  if (pending || !xlib()) return;
  pending = true;
  gtk().onIdle(noteWhereKeysWent, &pending);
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
                                onEveryFramedWindow("focus-out-event", heardFocusOut) &&
                                onEveryFramedWindowsWidget("button-press-event", heardPress);
  // Without the server's word on the person's presses, keys a window manager gives go back
  // unless the pointer's button is still down on the window.
  if (installed) watchPersonsPresses(heardButtonPress);
  return installed;
}

// The window comes without the keys: they stay with the program's window that has them,
// else with the window it belongs to.
void holdKeysAsShown(void* window, bool overOthers, bool startsOwn = false) {
  const Gtk& g = gtk();
  forget(askedShows(), window);
  forget(quietShows(), window);
  void* keeper = activeWindowBut(nullptr);
  if (!keeper || keeper == window) keeper = g.transientFor(window);
  QuietShow hold{window, keeper, overOthers};
  hold.startsOwn = startsOwn;
  quietShows().push_back(hold);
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
  acceptKeysAgain(widget);
  carryTimeNow(widget);
  if (!topLevel->IsShown()) {
    // wxWidgets may put the showing off until the window manager has told the size of the
    // frame: the window asks for the keys once it is on the screen.
    window_keys::askedShows().push_back({widget, eventTime});
    sizeBeforeFirstShow(topLevel);
    topLevel->Show();
    return true;
  }
  g.presentWithTime(widget, window_keys::timeToAskWith(widget, eventTime));
  return true;
}

bool showWithoutFocus(wxWindow* topLevel) {
  const window_keys::Gtk& g = window_keys::gtk();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !window_keys::install()) return false;
  if (!topLevel->IsShown()) {
    g.focusOnMap(widget, 0);
    carryTimeNow(widget);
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
  carryTimeNow(widget);
  window_keys::holdKeysAsShown(widget, false);
  // The window manager reads the wish as the window is mapped; later showings focus again.
  return onToolkitEvent(topLevel, "map-event", [widget] { window_keys::gtk().focusOnMap(widget, 1); });
}

bool nextShowAtStart(wxWindow* topLevel) {
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget || !window_keys::install()) return false;
  window_keys::Start& start = window_keys::start();
  if (!start.begun) start = {true, pressesSoFar()};
  carryTimeAtStart(widget);
  window_keys::holdKeysAsShown(widget, false, true);
  return true;
}

void bringForward(wxWindow* topLevel) {
  const window_keys::Gtk& g = window_keys::gtk();
  void* widget = topLevel ? topLevel->GetHandle() : nullptr;
  if (!widget) return;
  window_keys::forget(window_keys::quietShows(), widget);
  if (!g.complete()) {
    topLevel->Raise();
    return;
  }
  acceptKeysAgain(widget);
  // The toolkit's own raise would ask without a time before the program's first key or click.
  g.presentWithTime(widget, window_keys::timeToAskWith(widget, personsEventTime()));
}

void* activeWindowBut(void* except) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!g.complete()) return nullptr;
  return gtk_toplevels::firstWindow([&g, except](void* window) { return window != except && g.isActive(window); });
}

bool framesProgramWindow(unsigned long frame) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!frame || !g.complete()) return false;
  return gtk_toplevels::firstWindow([frame](void* window) {
           const unsigned long own = window_keys::xWindowOf(window);
           return own && frameHolding(own) == frame;
         }) != nullptr;
}

bool standsOnScreen(void* gtkWindow) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!gtkWindow || !g.complete()) return false;
  const bool found =
      gtk_toplevels::firstWindow([gtkWindow](void* window) { return window == gtkWindow; }, false) != nullptr;
  if (!found || !g.isMapped(gtkWindow)) return false;
  void* shown = g.windowOf(gtkWindow);
  return shown && !(g.stateOf(shown) & window_keys::kIconified);
}

void activateForProgram(void* gtkWindow) {
  const window_keys::Gtk& g = window_keys::gtk();
  if (!gtkWindow || !g.complete()) return;
  acceptKeysAgain(gtkWindow);
  // GDK_CURRENT_TIME where the server's time is not to be had (off X11).
  g.presentWithTime(gtkWindow, window_keys::serverTimeFor(gtkWindow));
}

}  // namespace quillora
