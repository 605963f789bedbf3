#include "app/MappedPlace.h"

#include <dlfcn.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <memory>
#include <utility>

#include "foundation/ui/GtkSupport.h"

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
  // wxWidgets works the frame's place out from the inside's with borders it may have taken
  // from another kind of window (icewm frames a tool window that is not resizable thinner
  // than one that is): the frame's place as the server has it counts too.
  bool atPlace() const {
    wxPoint frame;
    return window->GetPosition() == place || (frameOnScreen(window, frame) && frame == place);
  }
  // The toolkit's events come in the server's order: a window seen at its place now
  // was put there by the manager, and a later move is the user's.
  void onMapped() {
    if (mapped || done) return;
    mapped = true;
    if (atPlace()) {
      finish();
      return;
    }
    timer.StartOnce(kPlacingMilliseconds);
    ask();
  }
  void onMoved() {
    if (!mapped || done) return;
    if (atPlace()) {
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

// Runs the work when the window manager has mapped the window, once: GTK's "map-event",
// which comes once the window is on the screen, after the manager placed it. wxWidgets'
// showing event comes as the window is asked to be shown, before that. False without the
// GTK toolkit.
bool hearMapping(wxWindow* window, std::function<void()> work) {
  auto pending = std::make_shared<std::function<void()>>(std::move(work));
  return onToolkitEvent(window, "map-event", [pending] {
    if (auto run = std::exchange(*pending, nullptr)) run();
  });
}

// Without the toolkit's word the showing is the nearest there is.
void hearShowing(wxWindow* window, std::function<void()> work) {
  auto pending = std::make_shared<std::function<void()>>(std::move(work));
  window->Bind(wxEVT_SHOW, [pending](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    if (auto run = std::exchange(*pending, nullptr)) run();
  });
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
  // The first mapping places the window.
  if (!hearMapping(window, [placing] { placing->onMapped(); }))
    hearShowing(window, [placing] { placing->onMapped(); });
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

void keepFrameSizeOnceMapped(wxWindow* window, wxSize frameSize, wxSize leastInside) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(window);
  if (!top) return;
  // Until the manager has framed the window its frame may read as its inside alone, or as
  // one pixel (kwin); and the first frame may be another kind of window's, made thinner a
  // moment later (metacity gives a tool window the main window's title bar first). While
  // the window is placed, the inside is fitted to each new frame the manager draws around
  // it: a size the person gives it keeps the frame, and stays.
  struct Fitting {
    wxLongLong until;
    wxSize extra;
  };
  auto fitting = std::make_shared<Fitting>();
  const auto fit = [top, frameSize, leastInside, fitting] {
    wxRect frame, inside;
    if (!frameRectOnScreen(top, frame, &inside) || frame == inside || !frame.Contains(inside) ||
        top->IsMaximized())
      return;
    const wxLongLong now = wxGetLocalTimeMillis();
    if (fitting->until == 0) fitting->until = now + kPlacingMilliseconds;
    const wxSize extra = frame.GetSize() - inside.GetSize();
    if (now > fitting->until || extra == fitting->extra) return;
    fitting->extra = extra;
    wxSize wanted = frameSize - extra;
    wanted.IncTo(leastInside);
    if (wanted.x > 0 && wanted.y > 0) setClientSizeNow(top, wanted);
  };
  onToolkitEvent(window, "map-event", fit);
  onToolkitEvent(window, "configure-event", fit);
}

void whenMapped(wxWindow* window, std::function<void()> work) {
  if (!window || !work) return;
  using IsMapped = int (*)(void* widget);
  static const auto isMapped = toolkitSymbol<IsMapped>("gtk_widget_get_mapped");
  if (isMapped ? window->GetHandle() && isMapped(window->GetHandle()) : window->IsShownOnScreen()) {
    work();
    return;
  }
  if (!hearMapping(window, work)) hearShowing(window, std::move(work));
}

}  // namespace quillora
