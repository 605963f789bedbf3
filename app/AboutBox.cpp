/*
 * Hands fixed picture values to the base window, runs template 204 modally, and ends that modal
 * run with IDOK, which run returns to its caller.
 */
#include "app/AboutBox.h"

#include "foundation/ui/WindowMessage.h"
#include "foundation/util/AppModule.h"

namespace quillora {

PictureDescription AboutBox::standardDescription() {
  return {206, 1, 120, 10, 15};
}

AboutBox::AboutBox(const PictureDescription& description) : PictureWindow(description) {}

int AboutBox::run(const AppModule& module, wxWindow* owner) {
  return doModal(module, kTemplateId, owner, 0);
}

bool AboutBox::onLButtonDown(int, int, unsigned) {
  endDialog(IDOK);
  return true;
}

}  // namespace quillora
