#include "app/SplashWindow.h"

#include "foundation/ui/WindowKeys.h"
#include "foundation/util/AppModule.h"

namespace quillora {

PictureDescription SplashWindow::standardDescription() {
  return {206, 1, 120, 10, 20};
}

SplashWindow::SplashWindow(const PictureDescription& description) : PictureWindow(description) {}

bool SplashWindow::showNow(const AppModule& module) {
  if (!createChild(module, kTemplateId, nullptr, 0)) return false;
  // The start begins: keys the person puts elsewhere from now on stay there.
  nextShowAtStart(window());
  show(true);
  window()->Refresh();
  window()->Update();
  return true;
}

}  // namespace quillora
