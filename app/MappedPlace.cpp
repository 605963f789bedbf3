#include "app/MappedPlace.h"

#include <dlfcn.h>
#include <wx/toplevel.h>

#include <memory>

namespace quillora {

namespace {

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

}  // namespace

void keepPlaceOnceMapped(wxWindow* window) {
  if (!dynamic_cast<wxTopLevelWindow*>(window)) return;
  const wxPoint place = window->GetPosition();
  auto done = std::make_shared<bool>(false);
  // A top-level window hears of its showing once it is mapped.
  window->Bind(wxEVT_SHOW, [window, place, done](wxShowEvent& event) {
    event.Skip();
    if (*done || !event.IsShown()) return;
    *done = true;
    if (!moveThroughToolkit(window, place)) window->Move(place);
  });
}

}  // namespace quillora
