#include "app/Application.h"

#include <wx/app.h>

#include <cstdlib>
#include <ctime>

#include "app/EffectsWindow.h"
#include "app/FolderNotice.h"
#include "app/LibraryFolders.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/ProjectFileType.h"
#include "app/SplashWindow.h"
#include "foundation/ui/HelpFile.h"
#include "foundation/ui/UserTime.h"
#include "foundation/ui/WaitCursor.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/FileSizeSignal.h"
#include "foundation/util/OwnPlace.h"
#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/util/UniqueTempFile.h"

namespace quillora {

namespace {

std::unique_ptr<ApplicationObject>& singleton() {
  static std::unique_ptr<ApplicationObject> object;
  return object;
}

}  // namespace

ApplicationObject& ApplicationObject::instance() {
  if (!singleton()) singleton() = std::make_unique<ApplicationObject>();
  return *singleton();
}

void ApplicationObject::destroyInstance() {
  singleton().reset();
}

ApplicationObject::ApplicationObject() = default;

ApplicationObject::~ApplicationObject() {
  finishRunning();
  filter_.remove();
  if (registrationWorker_.joinable()) registrationWorker_.join();
}

bool ApplicationObject::startUp() {
  if (!wxTheApp) return false;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Before the first window, the folder notices among them.
  carryPersonsTime();
  started_ = true;
  return true;
}

void ApplicationObject::setAcceleratorWindow(MainFrame* mainWindow) {
  filter_.setTarget(mainWindow ? mainWindow->window() : nullptr);
  filter_.install();
}

bool ApplicationObject::startRunning(const std::string& commandLine) {
  setWaitCursor();
  splash_ = std::make_unique<SplashWindow>();
  splash_->showNow(AppModule::instance());
  PathString help;
  help.setInProgramFolder("Quillora Help.html");
  setHelpFilePath(help);
  const Preferences& settings = preferences();
  if (settings.checkForUpdates && !settings.updateServer.empty()) updateCheck_.start(settings.updateServer);
  mainWindow_ = std::make_unique<MainFrame>();
  const bool created = mainWindow_->create(AppModule::instance());
  if (created) setAcceleratorWindow(mainWindow_.get());
  // The desktop's databases take a second or more to rebuild; nothing in the program
  // waits for them.
  if (!registrationTools_.empty() && !registrationWorker_.joinable()) {
    registrationWorker_ = std::thread([tools = std::move(registrationTools_)] { runDesktopTools(tools); });
    registrationTools_.clear();
  }
  splash_->destroyWindow();
  splash_.reset();
  if (created && !commandLine.empty()) mainWindow_->openCommandLineProject(PathString(commandLine));
  setArrowCursor();
  if (!created) mainWindow_.reset();
  return created;
}

void ApplicationObject::finishRunning() {
  filter_.setTarget(nullptr);
  mainWindow_.reset();
  splash_.reset();
}

bool onApplicationInit(const std::string& /*commandLine*/) {
  ignoreFileSizeSignal();
  // Temporaries of programs and hosts that were killed would otherwise stay for good.
  if (createTempSubfolder("_quillora")) removeDeadProcessesTempEntries();
  holdFolderNotices();
  // The letters of the desktop's language until the preferences name others: settings
  // that cannot be read leave it so.
  useCodePage(preferences().lettersCodePageInUse());
  preferences().load();
  // Only the files are compared and written here; the tools that must follow a change run
  // once the main window shows. Files that cannot be written (a full disk, a file-size
  // limit) leave the type as it was: the program starts all the same.
  FileTypeFiles registration = writeProjectFileType(getProgramFilePath());
  if (registration.refusal.textId != 0) tellFolderNotUsed(registration.refusedFolder, registration.refusal);
  ApplicationObject::instance().setRegistrationTools(std::move(registration.tools));
  // The Effects window leaves out saved effects another user could have put in place;
  // the person hears of it here, with the other folders.
  const PathString effects = EffectsWindow::userEffectFolder();
  if (OwnPlace place; !effects.empty() && !place.folder(effects)) tellFolderNotUsed(effects, place.refusal());
  // Last: a place the folders above lie in is said once, naming the program's own folder
  // and then where the libraries' files go instead.
  for (const FolderNotUsed& notUsed : libraryFoldersNotUsed())
    tellFolderNotUsed(notUsed.folder, notUsed.why, FolderUse::kLibraries, notUsed.instead);
  for (const FolderPassedOver& base : tempBasesPassedOver())
    tellFolderNotUsed(base.folder, base.why, FolderUse::kHiddenFiles, tempSubfolder());
  tellHeldFolderNotices();
  preferences().tellUnreadLettersChoice();
  return true;
}

bool onApplicationExit() {
  // Preferences never loaded (a start that failed early) are not written over the user's.
  preferences().save();
  return true;
}

std::string joinCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace quillora
