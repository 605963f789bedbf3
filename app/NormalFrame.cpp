#include "app/NormalFrame.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/WindowFrame.h"

namespace quillora {

namespace {

bool standsInItsOwnFrame(const wxTopLevelWindow& top) {
  return !top.IsMaximized() && !top.IsIconized() && !top.IsFullScreen();
}

}  // namespace

struct NormalFrame::Watch {
  wxWeakRef<wxWindow> window;
  WindowFrame measure;
  bool seen = false;
  // The frame last seen and the one seen before it.
  wxRect last, before;

  wxTopLevelWindow* topLevel() const { return dynamic_cast<wxTopLevelWindow*>(window.get()); }

  void look() {
    wxTopLevelWindow* top = topLevel();
    wxRect frame;
    if (!top || !standsInItsOwnFrame(*top) || !measure.rectOnScreen(top, frame) || (seen && frame == last))
      return;
    before = seen ? last : frame;
    last = frame;
    seen = true;
  }
};

void NormalFrame::watch(wxWindow* topLevel) {
  if (!topLevel) return;
  watch_ = std::make_shared<Watch>();
  watch_->window = topLevel;
  // In the order of the server's events: moves and sizes come as configurations, a frame
  // drawn anew as a property of the window.
  const std::shared_ptr<Watch> watch = watch_;
  onToolkitEvent(topLevel, "configure-event", [watch] { watch->look(); });
  onToolkitEvent(topLevel, "property-notify-event", [watch] { watch->look(); });
}

bool NormalFrame::restoredRect(wxRect& frame) const {
  wxTopLevelWindow* top = watch_ ? watch_->topLevel() : nullptr;
  if (!top || !watch_->seen || !(top->IsMaximized() || top->IsFullScreen())) return false;
  frame = watch_->last;
  // A window manager may configure the window it maximises before it says so: the frame
  // seen last is then the maximised one, and the one before it the window's own.
  wxRect now;
  if (frameRectOnScreen(top, now) && now == frame) frame = watch_->before;
  return true;
}

}  // namespace quillora
