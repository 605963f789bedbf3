#include "foundation/ui/ScreenPlace.h"

#include <wx/display.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>

#include "foundation/ui/GtkSupport.h"

namespace quillora {

namespace {

// Shown and drawn: wxWidgets may hold back showing a top-level window until the window
// manager has told it the frame's size.
bool topLevelShown(const wxWindow* window) {
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(window));
  if (!top || !top->IsShown()) return false;
#ifdef __WXGTK__
  if (!top->GTKGetDrawingWindow()) return false;
#endif
  return true;
}

}  // namespace

wxPoint clientToScreen(const wxWindow* window, wxPoint point) {
  if (topLevelShown(window)) return window->ClientToScreen(point);
  for (const wxWindow* w = window; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    point += w->GetPosition();
  return point;
}

wxRect screenRect(const wxWindow* window) {
  if (topLevelShown(window)) return window->GetScreenRect();
  const wxPoint origin = window->IsTopLevel() || !window->GetParent()
                             ? window->GetPosition()
                             : clientToScreen(window->GetParent(), window->GetPosition());
  return wxRect(origin, window->GetSize());
}

wxRect workAreaAt(const wxRect& frame) {
  if (wxDisplay::GetCount() == 0) return wxRect(frame.GetTopLeft(), wxSize(1 << 16, 1 << 16));
  int display = wxDisplay::GetFromPoint(frame.GetTopLeft());
  if (display == wxNOT_FOUND) display = wxDisplay::GetFromPoint(frame.GetBottomRight());
  if (display == wxNOT_FOUND) display = 0;
  return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

wxPoint placeInWorkArea(const wxRect& frame) {
  if (wxDisplay::GetCount() == 0) return frame.GetTopLeft();
  const wxRect area = workAreaAt(frame);
  const int x = std::clamp(frame.x, area.x, std::max(area.x, area.x + area.width - frame.width));
  const int y = std::clamp(frame.y, area.y, std::max(area.y, area.y + area.height - frame.height));
  return wxPoint(x, y);
}

void centreOnOwner(wxWindow* topLevel) {
  if (!topLevel) return;
  wxWindow* owner = topLevel->GetParent() ? wxGetTopLevelParent(topLevel->GetParent()) : nullptr;
  wxRect around;
  if (!owner || !frameRectOnScreen(owner, around)) {
    topLevel->CentreOnParent();
    return;
  }
  topLevel->Move(placeInWorkArea(wxRect(topLevel->GetSize()).CentreIn(around)));
  // Until the window manager has framed the window, the toolkit guesses its frame's size,
  // a title bar's height off where it has seen no such frame yet: once the window stands
  // on the screen in a frame with borders the manager has told, that frame is centred,
  // once. Before that its frame may read as its inside alone, as one pixel (kwin), or as
  // the frame window with borders nobody sees (metacity); a window that never gets
  // borders had its size right from the start.
  auto pending = std::make_shared<bool>(true);
  wxWeakRef<wxWindow> asking(owner);
  const auto centreFramed = [topLevel, asking, pending] {
    wxRect frame, inside, ownerFrame;
    if (!*pending || !asking || !frameExtentsTold(topLevel) || !frameRectOnScreen(topLevel, frame, &inside) ||
        frame == inside || !frame.Contains(inside) || !frameRectOnScreen(asking.get(), ownerFrame))
      return;
    *pending = false;
    const wxPoint place = placeInWorkArea(wxRect(frame.GetSize()).CentreIn(ownerFrame));
    if (place != frame.GetPosition()) moveFrameTo(topLevel, place);
  };
  onToolkitEvent(topLevel, "map-event", centreFramed);
  onToolkitEvent(topLevel, "configure-event", centreFramed);
  onToolkitEvent(topLevel, "property-notify-event", centreFramed);
}

void keepInWorkArea(wxWindow* topLevel) {
  if (!topLevel) return;
  // Before the window manager has framed it, a window's frame may read as its inside
  // alone, or as one pixel (kwin): the first frame with borders counts, once. The largest
  // size the window may take from then on is the area's: icewm gave the desktop's file
  // chooser the size it first asked for again as another window came over it.
  auto pending = std::make_shared<bool>(true);
  const auto fit = [topLevel, pending] {
    wxRect frame, inside;
    if (!*pending || !frameRectOnScreen(topLevel, frame, &inside) || frame == inside ||
        !frame.Contains(inside))
      return;
    *pending = false;
    const wxRect area = workAreaAt(frame);
    const wxSize borders = frame.GetSize() - inside.GetSize();
    setLargestInside(topLevel, area.GetSize() - borders);
    wxSize size = frame.GetSize();
    size.DecTo(area.GetSize());
    if (size != frame.GetSize()) setClientSizeNow(topLevel, size - borders);
    const wxPoint place = placeInWorkArea(wxRect(frame.GetPosition(), size));
    if (place != frame.GetPosition()) moveFrameTo(topLevel, place);
  };
  onToolkitEvent(topLevel, "map-event", fit);
  onToolkitEvent(topLevel, "configure-event", fit);
}

}  // namespace quillora
