#include "foundation/ui/HelpFile.h"

#include <wx/app.h>
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include "foundation/ui/MessageBox.h"
#include "foundation/ui/NativePath.h"
#include "foundation/util/DesktopOpener.h"

namespace quillora {

namespace {

constexpr uint32_t kErrorCaption = 61403;
constexpr uint32_t kCannotOpenHelpText = 61563;

PathString& storedPath() {
  static PathString path;
  return path;
}
}  // namespace

bool setHelpFilePath(const PathString& path) {
  storedPath() = path;
  return true;
}

const PathString& helpFilePath() {
  return storedPath();
}

bool showHelp(wxWindow* owner) {
  const PathString absolute = storedPath().toAbsolute();
  if (absolute.empty()) return true;
  // Without a viewer the command would seem to do nothing: the user is told where the
  // page is, to open it some other way.
  wxWeakRef<wxWindow> weakOwner(owner);
  auto report = [absolute, weakOwner] {
    errorBoxNamingFile(weakOwner.get(), kErrorCaption, kCannotOpenHelpText, absolute.str());
  };
  const bool started = openWithDesktop(absolute, [report](bool opened) {
    if (!opened && wxTheApp) wxTheApp->CallAfter(report);
  });
  if (!started) report();
  return true;
}

}  // namespace quillora
