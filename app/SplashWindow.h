#pragma once
#include "app/PictureWindow.h"

namespace quillora {

class AppModule;

// The picture shown while the program starts: a modeless window without owner, made
// and painted at once, destroyed once the main window is up.
class SplashWindow : public PictureWindow {
 public:
  static constexpr int kTemplateId = 203;
  // Picture 206, version 1.120, the line at (10, 20).
  static PictureDescription standardDescription();

  explicit SplashWindow(const PictureDescription& description = standardDescription());

  // Creates, shows and paints the window; false when it can't be made.
  bool showNow(const AppModule& module);
};

}  // namespace quillora
