#include "app/MappedPlace.h"

#include <dlfcn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <memory>
#include <utility>

namespace quillora {

namespace {

// How long a window manager may take to honour the move before the window counts as
// placed anyway; the moves it reports meanwhile are its own placing.
constexpr int kPlacingMilliseconds = 3000;

// Moves the top-level window through the toolkit underneath: wxWidgets skips a move to
// the place it believes the window is at, which before the window manager has told it
// otherwise is the place asked for. False without the GTK toolkit.
bool moveThroughToolkit(wxWindow* window, wxPoint place) {
  using Move = void (*)(void*, int, int);
  static const auto move = reinterpret_cast<Move>(dlsym(RTLD_DEFAULT, "gtk_window_move"));
  if (!move || !window->GetHandle()) return false;
  move(window->GetHandle(), place.x, place.y);
  return true;
}

// What one window's placing has reached.
struct Placing {
  wxPoint place;
  bool mapped = false;
  std::function<void()> placed;
  wxTimer timer;

  void arrived() {
    timer.Stop();
    if (auto done = std::exchange(placed, nullptr)) done();
  }
};

}  // namespace

void keepPlaceOnceMapped(wxWindow* window, std::function<void()> placed) {
  if (!dynamic_cast<wxTopLevelWindow*>(window)) {
    if (placed) placed();
    return;
  }
  auto placing = std::make_shared<Placing>();
  placing->place = window->GetPosition();
  placing->placed = std::move(placed);
  placing->timer.SetOwner(window);
  // A top-level window hears of its showing once it is mapped.
  window->Bind(wxEVT_SHOW, [window, placing](wxShowEvent& event) {
    event.Skip();
    if (placing->mapped || !event.IsShown()) return;
    placing->mapped = true;
    if (!moveThroughToolkit(window, placing->place)) window->Move(placing->place);
    if (placing->placed) placing->timer.StartOnce(kPlacingMilliseconds);
  });
  window->Bind(wxEVT_MOVE, [window, placing](wxMoveEvent& event) {
    event.Skip();
    if (placing->mapped && window->GetPosition() == placing->place) placing->arrived();
  });
  window->Bind(wxEVT_TIMER, [placing](wxTimerEvent& event) {
    if (&event.GetTimer() != &placing->timer) {
      event.Skip();
      return;
    }
    placing->arrived();
  });
}

}  // namespace quillora
