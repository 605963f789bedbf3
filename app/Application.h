#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AcceleratorFilter.h"
#include "app/UpdateCheck.h"
#include "foundation/util/FileTypeRegistration.h"

namespace quillora {

class MainFrame;
class SplashWindow;

// The program's process-wide object: the start-up steps, the main window and the
// keyboard filter that makes its keys work everywhere. The toolkit's application runs
// init and run when it starts, the message loop, and then the exit callback.
class ApplicationObject {
 public:
  // Made on first use.
  static ApplicationObject& instance();
  static void destroyInstance();

  ApplicationObject();
  ~ApplicationObject();
  ApplicationObject(const ApplicationObject&) = delete;
  ApplicationObject& operator=(const ApplicationObject&) = delete;

  // Seeds the random generator; false when the toolkit did not start.
  bool startUp();
  // The main window becomes the target of the accelerator keys.
  void setAcceleratorWindow(MainFrame* mainWindow);
  MainFrame* mainWindow() const { return mainWindow_.get(); }
  AcceleratorFilter& acceleratorFilter() { return filter_; }

  // The run callback's part before the message loop: splash, help file, update check,
  // main window, the command line's project. False when no main window could be made.
  bool startRunning(const std::string& commandLine);
  // The run callback's part after the message loop: the main window goes.
  void finishRunning();

  // The desktop tools the file-type registration left to run; they run on a worker once
  // the main window is up, and the process waits for them at its end.
  void setRegistrationTools(std::vector<DesktopToolCommand> tools) { registrationTools_ = std::move(tools); }

 private:
  AcceleratorFilter filter_;
  std::unique_ptr<MainFrame> mainWindow_;
  std::unique_ptr<SplashWindow> splash_;
  StartupUpdateCheck updateCheck_;
  bool started_ = false;
  std::vector<DesktopToolCommand> registrationTools_;
  std::thread registrationWorker_;
};

// The three callbacks of start-up. Init: writes past a file-size limit fail instead of
// ending the program, the private temporary folder (cleared of the entries of processes
// that ended), the preferences, the project file type's files. Exit: the preferences are
// saved (the user is told when they cannot be).
bool onApplicationInit(const std::string& commandLine);
bool onApplicationExit();

// The command line's arguments joined with blanks: one project path, whatever quoting
// the shell left of it.
std::string joinCommandLine(int argc, char** argv);

}  // namespace quillora
