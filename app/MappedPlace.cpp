#include "app/MappedPlace.h"

#include <dlfcn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <memory>
#include <utility>

namespace quillora {

namespace {

// How long after mapping a window manager may take to honour the place asked for before
// the window counts as placed where it is. A slow program on a busy machine hears of the
// manager's moves seconds late: the limit is generous, since until then a move elsewhere
// is taken for the manager's and answered.
constexpr int kPlacingMilliseconds = 15000;

// How often the place is asked for again when the window manager puts the window elsewhere
// during its placing: a manager that keeps moving it has the last word.
constexpr int kMostAsks = 4;

template <typename F>
F toolkitSymbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Moves the top-level window through the toolkit underneath: wxWidgets skips a move to
// the place it believes the window is at, which before the window manager has told it
// otherwise is the place asked for. False without the GTK toolkit.
bool moveThroughToolkit(wxWindow* window, wxPoint place) {
  using Move = void (*)(void*, int, int);
  static const auto move = toolkitSymbol<Move>("gtk_window_move");
  if (!move || !window->GetHandle()) return false;
  move(window->GetHandle(), place.x, place.y);
  return true;
}

// What one window's placing has reached.
struct Placing {
  wxWindow* window = nullptr;
  wxPoint place;
  bool mapped = false;
  bool done = false;
  int asks = 0;
  std::function<void()> placed;
  wxTimer timer;

  void ask() {
    ++asks;
    if (!moveThroughToolkit(window, place)) window->Move(place);
  }
  // The toolkit's events come in the server's order: a window seen at its place now
  // was put there by the manager, and a later move is the user's.
  void onMapped() {
    if (mapped || done) return;
    mapped = true;
    if (window->GetPosition() == place) {
      finish();
      return;
    }
    timer.StartOnce(kPlacingMilliseconds);
    ask();
  }
  void onMoved() {
    if (!mapped || done) return;
    if (window->GetPosition() == place) {
      finish();
    } else if (asks < kMostAsks) {
      ask();
    }
  }
  void finish() {
    done = true;
    timer.Stop();
    if (auto report = std::exchange(placed, nullptr)) report();
  }
};

// Tells the placing when the window manager has mapped the window: GTK's "map-event",
// which comes once the window is on the screen, after the manager placed it. wxWidgets'
// showing event comes as the window is asked to be shown, before that. False without
// the GTK toolkit.
bool hearMapping(wxWindow* window, const std::shared_ptr<Placing>& placing) {
  using Handler = int (*)(void* widget, void* event, void* data);
  using Release = void (*)(void* data, void* closure);
  using Connect = unsigned long (*)(void* instance, const char* signal, Handler handler, void* data,
                                    Release release, int flags);
  static const auto connect = toolkitSymbol<Connect>("g_signal_connect_data");
  if (!connect || !window->GetHandle()) return false;
  // The widget holds its own reference to the placing until it is destroyed. The mapping
  // is answered at once, in the order of the server's events, not later from the loop.
  auto* held = new std::shared_ptr<Placing>(placing);
  const Handler mapped = [](void*, void*, void* data) {
    (*static_cast<std::shared_ptr<Placing>*>(data))->onMapped();
    return 0;
  };
  const Release release = [](void* data, void*) { delete static_cast<std::shared_ptr<Placing>*>(data); };
  return connect(window->GetHandle(), "map-event", mapped, held, release, 0) != 0;
}

}  // namespace

void keepPlaceOnceMapped(wxWindow* window, std::function<void()> placed) {
  if (!dynamic_cast<wxTopLevelWindow*>(window)) {
    if (placed) placed();
    return;
  }
  auto placing = std::make_shared<Placing>();
  placing->window = window;
  placing->place = window->GetPosition();
  placing->placed = std::move(placed);
  placing->timer.SetOwner(window);
  if (!hearMapping(window, placing)) {
    // Without the toolkit's word the showing is the nearest there is.
    window->Bind(wxEVT_SHOW, [placing](wxShowEvent& event) {
      event.Skip();
      if (event.IsShown()) placing->onMapped();
    });
  }
  window->Bind(wxEVT_MOVE, [placing](wxMoveEvent& event) {
    event.Skip();
    placing->onMoved();
  });
  window->Bind(wxEVT_TIMER, [placing](wxTimerEvent& event) {
    if (&event.GetTimer() != &placing->timer) {
      event.Skip();
      return;
    }
    placing->finish();
  });
}

}  // namespace quillora
