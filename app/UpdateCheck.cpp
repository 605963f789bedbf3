#include "app/UpdateCheck.h"

#include <wx/app.h>

#include "app/Preferences.h"
#include "app/UpdateInfo.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/util/RegistryKey.h"

namespace quillora {

namespace {

constexpr uint32_t kErrorCaption = 61403;
constexpr uint32_t kUpdateCaption = 61406;
constexpr uint32_t kNewerAtStartText = 61407;
constexpr uint32_t kUnableText = 61453;
constexpr uint32_t kUpdatesCaption = 61454;
constexpr uint32_t kNewerText = 61455;
constexpr uint32_t kNoUpdatesText = 61456;
constexpr uint32_t kNoServerText = 61584;

}  // namespace

void checkForUpdatesNow(wxWindow* owner) {
  // No server is known to the program: only the settings file can name one, and the
  // connection is not what is missing.
  if (preferences().updateServer.empty()) {
    errorBoxNamingFile(owner, kErrorCaption, kNoServerText,
                       RegistryKey::storeFile(RegistryKey::kCurrentUser).string());
    return;
  }
  WaitCursor hourglass;
  uint32_t caption = kUpdatesCaption;
  uint32_t text = kUnableText;
  UpdateInfo info;
  info.setServer(preferences().updateServer);
  if (info.check(UpdateInfo::kProductNumber, UpdateInfo::kRunningMajor, UpdateInfo::kRunningMinor)) {
    text = info.isNewer() ? kNewerText : kNoUpdatesText;
  } else {
    caption = kErrorCaption;
  }
  errorBoxFromStrings(owner, caption, text);
}

StartupUpdateCheck::~StartupUpdateCheck() {
  cancel_ = true;
  wait();
}

void StartupUpdateCheck::start(const std::string& server, long connectMs, long totalMs) {
  if (running()) return;
  wait();
  cancel_ = false;
  finished_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([server, connectMs, totalMs, cancel = &cancel_, finished = finished_] {
    UpdateInfo info;
    info.setServer(server);
    info.setTimeouts(connectMs, totalMs);
    info.setCancelFlag(cancel);
    const bool newer =
        info.check(UpdateInfo::kProductNumber, UpdateInfo::kRunningMajor, UpdateInfo::kRunningMinor) &&
        info.isNewer();
    // The box belongs to the user interface's thread; the worker only asks for it. The
    // call carries nothing of this object, which may be gone by then.
    if (newer && !cancel->load() && wxTheApp)
      wxTheApp->CallAfter([] { infoBoxFromStrings(nullptr, kUpdateCaption, kNewerAtStartText); });
    finished->store(true);
  });
}

void StartupUpdateCheck::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace quillora
