/*
 * Thin wxWidgets helpers that switch the program's top-level windows together and measure the
 * screen.
 */
#include "foundation/util/WindowUtil.h"

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include "foundation/ui/GtkSupport.h"

namespace quillora {

void enableThreadWindows(wxWindow* window, bool enable) {
  if (!window) return;
  for (wxWindow* topLevel : wxTopLevelWindows) enableKeepingFocus(topLevel, enable);
}

bool getScreenSize(int& width, int& height) {
  width = height = 0;
  // Before the application object exists wxDisplaySize is not called and both sizes stay 0.
  if (!wxTheApp) return false;
  wxDisplaySize(&width, &height);
  return width > 0 && height > 0;
}

}  // namespace quillora
