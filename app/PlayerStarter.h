#pragma once
#include <wx/timer.h>
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

namespace quillora {

class FlashPreviewWindow;

// Starts the preview window's player as soon as the main window has drawn itself on the
// screen. The web view, its helper processes and the player page take seconds to start,
// which nobody should wait for to see the main window; started right after, the player is
// usually ready by the first preview (one asked for sooner starts it itself and waits for
// it, with the Preview window saying so).
class PlayerStarter {
 public:
  explicit PlayerStarter(FlashPreviewWindow& preview);
  ~PlayerStarter() { cancel(); }
  PlayerStarter(const PlayerStarter&) = delete;
  PlayerStarter& operator=(const PlayerStarter&) = delete;

  // Watches the shown main window: the player starts right after its first drawing, or
  // after a few seconds in any case (a window manager that holds the window back).
  void startWhenOnScreen(wxWindow* mainWindow);
  // Called while the main window still exists.
  void cancel();

 private:
  static int onDrawn(void* widget, void* cairo, void* self);
  void start();

  FlashPreviewWindow& preview_;
  // The handler goes with the window, should the window go first.
  wxWeakRef<wxWindow> mainWindow_;
  unsigned long drawnHandler_ = 0;
  wxTimer timer_;
};

}  // namespace quillora
