#pragma once
#include <wx/timer.h>

class wxWindow;

namespace quillora {

class FlashPreviewWindow;

// Starts the preview window's player once the main window is on screen. The web view, its
// helper processes and the player page take seconds to start, which nobody should wait
// for to see the main window; started right after, the player is usually ready by the
// first preview (one asked for sooner starts it itself and waits for it).
class PlayerStarter {
 public:
  explicit PlayerStarter(FlashPreviewWindow& preview);
  PlayerStarter(const PlayerStarter&) = delete;
  PlayerStarter& operator=(const PlayerStarter&) = delete;

  // Watches the shown main window; the player starts once the window system has mapped
  // it and it has had a moment to draw, or after a few seconds in any case (a window
  // manager that holds the window back).
  void startWhenOnScreen(wxWindow* mainWindow);
  void cancel() { timer_.Stop(); }

 private:
  void check();

  FlashPreviewWindow& preview_;
  wxWindow* mainWindow_ = nullptr;
  wxTimer timer_;
  int ticks_ = 0;
  int mappedTicks_ = 0;
};

}  // namespace quillora
