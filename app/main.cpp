// The authoring program: the toolkit's application runs the start-up, the message loop
// and the exit callback.
#include <wx/app.h>

#include <string>

#include "app/Application.h"
#include "app/LibraryFolders.h"
#include "app/PlayerEngineOptions.h"
#include "foundation/util/TempSubfolder.h"

namespace {

// The command line as the system gave it, before the toolkit converts it.
std::string& commandLine() {
  static std::string line;
  return line;
}

class QuilloraApp : public wxApp {
 public:
  // The toolkit's own option parsing stays off: the whole command line is one project
  // path.
  bool OnInit() override {
    quillora::ApplicationObject& application = quillora::ApplicationObject::instance();
    if (application.startUp() && quillora::onApplicationInit(commandLine()) &&
        application.startRunning(commandLine())) {
      return true;
    }
    // No window: the exit callback still runs, as after any start.
    quillora::ApplicationObject::destroyInstance();
    quillora::onApplicationExit();
    return false;
  }

  int OnExit() override {
    quillora::ApplicationObject::destroyInstance();
    quillora::onApplicationExit();
    return wxApp::OnExit();
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(QuilloraApp);

int main(int argc, char** argv) {
  commandLine() = quillora::joinCommandLine(argc, argv);
  // Before the toolkit reads where its libraries keep their files, which it does once.
  const std::string name = argc > 0 && argv[0] ? argv[0] : "";
  quillora::keepLibraryFoldersOwn(name.substr(name.find_last_of('/') + 1));
  quillora::setPlayerEngineOptions();
  // Only the program's name goes to the toolkit, which would otherwise take options of
  // its own from a project path.
  int toolkitArgc = argc > 0 ? 1 : 0;
  wxEntry(toolkitArgc, argv);
  quillora::removeLibraryFolders();
  quillora::removeTempSubfolderOfThisRun();
  return 0;
}
