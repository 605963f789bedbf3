/*
 * Holds the preview's player back until the main window's first drawing or a time limit, whichever
 * comes first. One timer serves both: startWhenOnScreen sets it to 3000 ms, the draw handler sets
 * it anew to 1 ms, and its expiry runs start. cancel stops the timer and disconnects the handler,
 * and can be called again without harm.
 */
#include "app/PlayerStarter.h"

#include <dlfcn.h>

#include "app/FlashPreviewWindow.h"
#include "app/TimingLog.h"

namespace quillora {

namespace {

// For a window manager that holds the main window back.
constexpr int kLongestWaitMs = 3000;

using DrawnHandler = int (*)(void* widget, void* cairo, void* self);
using Connect = unsigned long (*)(void* instance, const char* signal, DrawnHandler handler, void* data,
                                  void* release, int flags);
using Disconnect = void (*)(void* instance, unsigned long handler);
constexpr int kConnectAfter = 1;  // G_CONNECT_AFTER: once the window's drawing is done

template <typename F>
F toolkitFunction(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

PlayerStarter::PlayerStarter(FlashPreviewWindow& preview) : preview_(preview) {
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { start(); });
}

void PlayerStarter::startWhenOnScreen(wxWindow* mainWindow) {
  cancel();
  timer_.StartOnce(kLongestWaitMs);
  static const auto connect = toolkitFunction<Connect>("g_signal_connect_data");
  // The timer already runs, so without the toolkit's function or a native window the player still
  // starts, after the full wait.
  if (!connect || !mainWindow || !mainWindow->GetHandle()) return;
  mainWindow_ = mainWindow;
  drawnHandler_ =
      connect(mainWindow->GetHandle(), "draw", &PlayerStarter::onDrawn, this, nullptr, kConnectAfter);
}

void PlayerStarter::cancel() {
  timer_.Stop();
  static const auto disconnect = toolkitFunction<Disconnect>("g_signal_handler_disconnect");
  if (drawnHandler_ && disconnect && mainWindow_ && mainWindow_->GetHandle())
    disconnect(mainWindow_->GetHandle(), drawnHandler_);
  drawnHandler_ = 0;
  mainWindow_ = nullptr;
}

int PlayerStarter::onDrawn(void*, void*, void* self) {
  auto* starter = static_cast<PlayerStarter*>(self);
  logTiming("main-window-on-screen");
  // Not inside the drawing: the player starts from the event loop, right after it.
  starter->cancel();
  starter->timer_.StartOnce(1);
  // Zero lets the signal go on to the window's other draw handlers.
  return 0;
}

void PlayerStarter::start() {
  // When the time limit ran out, the draw handler is still connected: a later drawing would set
  // the timer again and start the player a second time.
  cancel();
  preview_.startPlayer();
}

}  // namespace quillora
