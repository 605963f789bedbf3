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
constexpr uint32_t kViewerNotRunText = 61740;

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
  // The entry another user could have written is named, with its owner.
  auto reportRefused = [absolute, weakOwner](const RefusedEntry& refused) {
    refusalBox(weakOwner.get(), kErrorCaption, kViewerNotRunText, refused.why,
               {absolute.str(), refused.entry});
  };
  const bool started =
      openWithDesktop(absolute, [report, reportRefused](bool opened, const RefusedEntry& refused) {
        if (opened || !wxTheApp) return;
        if (refused.entry.empty())
          wxTheApp->CallAfter(report);
        else
          wxTheApp->CallAfter([reportRefused, refused] { reportRefused(refused); });
      });
  if (!started) report();
  return true;
}

}  // namespace quillora
