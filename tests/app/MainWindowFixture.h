#pragma once
// The program's main window on fresh settings, and answers to the system dialogs it
// shows, for the tests that use the window as a person does.
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "app/AcceleratorFilter.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "foundation/ui/FileChooserWindow.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "support/ScopedEnvironment.h"

namespace quillora::test {

namespace fs = std::filesystem;

// Answers the system dialogs: message boxes from a queue of answers (No when it runs
// out), file dialogs with a queue of paths (Cancel when it runs out). Keeps what the boxes
// said and how many file dialogs came.
class SystemAnswers {
 public:
  SystemAnswers() {
    ModalHook::setSystemAnswer([this](wxDialog& dialog) {
      if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog)) {
        messages.push_back({fromWxString(box->GetCaption()), fromWxString(box->GetMessage()),
                            wxStringToUtf8(box->GetMessage())});
        if (boxAnswers.empty())
          return (box->GetMessageDialogStyle() & wxYES_NO) ? int{wxID_NO} : int{wxID_OK};
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
      }
      if (auto* chooser = dynamic_cast<FileChooserWindow*>(&dialog)) {
        ++fileDialogs;
        fileDialogTitles.push_back(fromWxString(chooser->GetMessage()));  // GTK titles the window with it
        fileDialogFolders.push_back(wxStringToUtf8(chooser->GetDirectory()));
        fileDialogNames.push_back(wxStringToUtf8(chooser->GetFilename()));
        if (paths.empty()) return int{wxID_CANCEL};
        chooser->answerPaths({wxString::FromUTF8(paths.front().string())});
        paths.pop_front();
        return int{wxID_OK};
      }
      return int{wxID_CANCEL};
    });
  }
  ~SystemAnswers() { ModalHook::setSystemAnswer({}); }
  SystemAnswers(const SystemAnswers&) = delete;
  SystemAnswers& operator=(const SystemAnswers&) = delete;

  std::vector<ShownMessage> messages;
  std::deque<int> boxAnswers;
  std::deque<fs::path> paths;
  int fileDialogs = 0;
  std::vector<std::string> fileDialogTitles;
  std::vector<std::string> fileDialogFolders;
  std::vector<std::string> fileDialogNames;
};

// A new item on the Text page, as the Add button makes it.
inline void pressAdd(MainFrame& frame) {
  sendCommand(frame.textPage().window(), TextPage::kAddId, BN_CLICKED,
              frame.textPage().button(TextPage::kAddId).window());
  pumpEvents();
}

// A main window on fresh settings, which never ends the test program's loop. Its preview
// has no player unless asked for.
struct MainWindowFixture {
  ScopedXdgFolders xdg;
  std::optional<NoPlayer> noPlayer;
  MainFrame frame;
  int quits = 0;

  explicit MainWindowFixture(bool withPlayer = false) {
    if (!withPlayer) noPlayer.emplace();
    preferences().setDefaults();
    frame.setQuitHandler([this] { ++quits; });
    EXPECT_TRUE(frame.create(AppModule::instance()));
    pumpUntil([this] { return frame.window() && frame.window()->IsShownOnScreen(); });
    settleInput();
  }
  ~MainWindowFixture() { preferences().setDefaults(); }

  std::string title() const { return fromWxString(frame.window()->GetLabel()); }
  // A new item on the Text page with the text, as the Add button makes it.
  void addText(const char* text) {
    pressAdd(frame);
    frame.textPage().textField().setText(text, true);
    ASSERT_TRUE(frame.applyPages());
  }
  void command(int id) {
    sendCommand(frame.window(), id, 0, nullptr);
    pumpEvents();
  }
};

// The main window's keys from every window, as the program installs them.
struct ProgramKeys {
  AcceleratorFilter filter;
  explicit ProgramKeys(MainFrame& frame) {
    filter.setTarget(frame.window());
    filter.install();
  }
};

}  // namespace quillora::test
