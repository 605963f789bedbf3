#include "app/PlayerStarter.h"

#include <dlfcn.h>
#include <wx/window.h>

#include "app/FlashPreviewWindow.h"
#include "app/TimingLog.h"

namespace quillora {

namespace {

constexpr int kTickMs = 20;
// Mapped on two ticks: the window's first drawing comes with the frame after the map.
constexpr int kMappedTicks = 2;
constexpr int kLongestWaitTicks = 3000 / kTickMs;

// Whether the window system has mapped the top-level window: GDK clears its "withdrawn"
// state when the server reports the map. True when GTK cannot be asked.
bool mappedOnScreen(wxWindow* window) {
  using WindowOf = void* (*)(void*);
  using StateOf = unsigned (*)(void*);
  static const auto windowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto stateOf = reinterpret_cast<StateOf>(dlsym(RTLD_DEFAULT, "gdk_window_get_state"));
  constexpr unsigned kWithdrawn = 1;  // GDK_WINDOW_STATE_WITHDRAWN
  if (!window || !window->IsShown()) return false;
  void* widget = window->GetHandle();
  if (!windowOf || !stateOf || !widget) return true;
  void* gdkWindow = windowOf(widget);
  return gdkWindow && !(stateOf(gdkWindow) & kWithdrawn);
}

}  // namespace

PlayerStarter::PlayerStarter(FlashPreviewWindow& preview) : preview_(preview) {
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { check(); });
}

void PlayerStarter::startWhenOnScreen(wxWindow* mainWindow) {
  mainWindow_ = mainWindow;
  ticks_ = mappedTicks_ = 0;
  timer_.Start(kTickMs);
}

void PlayerStarter::check() {
  ++ticks_;
  if (mappedOnScreen(mainWindow_)) {
    if (mappedTicks_++ == 0) logTiming("main-window-on-screen");
  }
  if (mappedTicks_ < kMappedTicks && ticks_ < kLongestWaitTicks) return;
  timer_.Stop();
  preview_.startPlayer();
}

}  // namespace quillora
