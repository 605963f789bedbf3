#pragma once
#include "app/PictureWindow.h"

class wxWindow;

namespace quillora {

class AppModule;

// The "About Quillora..." box: the splash picture, run modally; a left click anywhere
// closes it.
class AboutBox : public PictureWindow {
 public:
  static constexpr int kTemplateId = 204;
  // Picture 206, version 1.120, the line at (10, 15).
  static PictureDescription standardDescription();

  explicit AboutBox(const PictureDescription& description = standardDescription());

  // Runs the box modally over the owner; the dialog result (IDOK after a click).
  int run(const AppModule& module, wxWindow* owner);

  bool onLButtonDown(int x, int y, unsigned keys) override;
};

}  // namespace quillora
