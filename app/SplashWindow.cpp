#include "app/SplashWindow.h"

#include "foundation/util/AppModule.h"

namespace quillora {

PictureDescription SplashWindow::standardDescription() {
  return {206, 1, 120, 10, 20};
}

SplashWindow::SplashWindow(const PictureDescription& description) : PictureWindow(description) {}

bool SplashWindow::showNow(const AppModule& module) {
  if (!createChild(module, kTemplateId, nullptr, 0)) return false;
  show(true);
  window()->Refresh();
  window()->Update();
  return true;
}

}  // namespace quillora
