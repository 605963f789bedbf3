#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

class wxWindow;

namespace quillora {

// The "Check for updates now" button: asks the server at once, under the hourglass, and
// always reports in a box owned by the window: "No updates are available at this time.",
// the newer-version text, or under the caption "Error" that the check was not possible
// (without a server set, that none is, naming the settings file that sets it).
void checkForUpdatesNow(wxWindow* owner);

// The check at start-up. It runs on a worker thread, so a slow or silent server never
// delays the start; only a newer version speaks, in an information box shown on the
// user interface's thread. Failures are silent.
class StartupUpdateCheck {
 public:
  StartupUpdateCheck() = default;
  // Stops a check still running and waits for its thread.
  ~StartupUpdateCheck();
  StartupUpdateCheck(const StartupUpdateCheck&) = delete;
  StartupUpdateCheck& operator=(const StartupUpdateCheck&) = delete;

  // Asks the server for the running version; time-outs as for UpdateInfo::setTimeouts.
  // Does nothing while a check is running.
  void start(const std::string& server, long connectMs = 0, long totalMs = 0);
  bool running() const { return thread_.joinable() && !finished_->load(); }
  // Waits until the worker has ended; its box may still be waiting for the event loop.
  void wait();

 private:
  std::thread thread_;
  std::atomic<bool> cancel_{false};
  std::shared_ptr<std::atomic<bool>> finished_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace quillora
