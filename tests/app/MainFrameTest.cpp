// The main window: project files written and read, what goes wrong with them, the title,
// the commands that ask before dropping changes, the keys that work in every window, the
// layout that follows the window's size, and what closing leaves behind.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../fla/CompoundFileReading.h"
#include "../fla/StoredScripts.h"
#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "app/AcceleratorFilter.h"
#include "app/Application.h"
#include "app/EffectsWindow.h"
#include "app/MainFrame.h"
#include "app/Preferences.h"
#include "app/PreferencesDialog.h"
#include "app/SaveEffectAsDialog.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/XInput.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/FileChooserWindow.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/FontChooser.h"
#include "foundation/ui/FontDialog.h"
#include "foundation/ui/HelpFile.h"
#include "foundation/ui/MessageBeep.h"
#include "foundation/util/MenuResource.h"
#include "foundation/util/OwnEnvironment.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/TempSubfolder.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "publish/PopupSettingsDialog.h"
#include "publish/PublishSettings.h"
#include "publish/PublishSettingsDialog.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

std::string stringText(uint32_t id) {
  return std::string(findString(id).value_or("?"));
}

// The string's text with its "%s" taking the path, as a message naming a file shows it.
std::string namingFile(uint32_t id, const fs::path& path) {
  std::string text = stringText(id);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path.string());
  return text;
}

std::string fileText(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

using test::MainWindowFixture;
using test::SystemAnswers;

TEST(MainFrameTest, FirstStartShowsThePagesToolbarAndToolWindows) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  EXPECT_EQ(fixture.title(), "Quillora: Untitled");
  int x = 0, y = 0;
  fixture.frame.getPosition(x, y);
  EXPECT_EQ(wxPoint(x, y), wxPoint(81, 54));
  auto* book = dynamic_cast<wxBookCtrlBase*>(fixture.frame.tabs().window());
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetPageCount(), 3u);
  EXPECT_EQ(book->GetPageText(0), "Text");
  EXPECT_EQ(book->GetPageText(1), "Document");
  EXPECT_EQ(book->GetPageText(2), "Actions");
  EXPECT_TRUE(fixture.frame.effectsWindow().isVisible());
  EXPECT_TRUE(fixture.frame.effectsWindow().fxProperties().isVisible());
  EXPECT_FALSE(fixture.frame.previewWindow().isVisible());

  // Ten buttons, each with its tooltip from the string table.
  auto* bar = dynamic_cast<wxToolBar*>(fixture.frame.toolbar().window());
  ASSERT_NE(bar, nullptr);
  const std::pair<int, uint32_t> tips[] = {
      {MainFrame::kNewProject, 61430},
      {MainFrame::kOpenProject, 61431},
      {MainFrame::kSaveProject, 61432},
      {MainFrame::kShowEffects, 61433},
      {MainFrame::kShowEffectProperties, 61434},
      {MainFrame::kPreviewAll, 61435},
      {MainFrame::kPreviewText, 61436},
      {MainFrame::kExportSwf, 61437},
      {MainFrame::kExportFla, 61438},
      {MainFrame::kHelp, 61439},
  };
  int buttons = 0;
  for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
    if (!bar->GetToolByPos(static_cast<int>(i))->IsSeparator()) ++buttons;
  }
  EXPECT_EQ(buttons, 10);
  for (const auto& [command, text] : tips) {
    SCOPED_TRACE(command);
    EXPECT_NE(bar->FindById(toWxId(command)), nullptr);
    ToolTipTextRequest request;
    request.header = NotifyHeader{bar, static_cast<uintptr_t>(command), TTN_NEEDTEXTA};
    sendWindowMessage(fixture.frame.window(), WM_NOTIFY, MainFrame::kToolbarId,
                      reinterpret_cast<intptr_t>(&request));
    EXPECT_EQ(request.stringId, text);
    EXPECT_EQ(fromWxString(bar->GetToolShortHelp(toWxId(command))), stringText(text));
  }
  test::keepScreenshot(fixture.frame.window(), "main-window-first-start");
  test::keepScreenshot(fixture.frame.effectsWindow().window(), "effects-window-first-start");
  test::keepScreenshot(fixture.frame.effectsWindow().fxProperties().window(), "fx-properties-first-start");
}

TEST(MainFrameTest, AWindowStoredOffEveryDisplayComesBackOnThePrimaryOne) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  preferences().setDefaults();
  preferences().mainWindowX = 9000;
  preferences().mainWindowY = -7000;
  preferences().effectsWindowX = -5000;
  {
    test::NoPlayer noPlayer;
    MainFrame frame;
    frame.setQuitHandler([] {});
    ASSERT_TRUE(frame.create(AppModule::instance()));
    test::pumpEvents();
    for (Dialog* window : {static_cast<Dialog*>(&frame), static_cast<Dialog*>(&frame.effectsWindow())}) {
      int x = 0, y = 0;
      window->getPosition(x, y);
      EXPECT_NE(wxDisplay::GetFromPoint(wxPoint(x, y)), wxNOT_FOUND) << x << "," << y;
    }
  }
  preferences().setDefaults();
}

TEST(MainFrameTest, ProjectFileLayoutAndByteIdenticalResave) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  fixture.addText("Hello <&> \"x\"");
  const fs::path folder = test::scratchFolder();
  const fs::path first = folder / "first.qlp", second = folder / "second.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(first.string())));
  const std::string text = fileText(first);
  const std::string head =
      "<xml version=\"1.0\" code_page=\"1252\">\n<quillora version_major=\"1\" version_minor=\"120\" "
      "platform=\"win\">\n<text_data ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string tail = "\n</quillora>\n\n</xml>\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_LT(text.find("</text_data>"), text.find("<publish_data"));
  test::keepArtifact(first, "project");

  fixture.command(MainFrame::kNewProject);  // No: the project is dropped
  ASSERT_EQ(fixture.frame.document().itemCount(), 0);
  ASSERT_TRUE(fixture.frame.openProject(PathString(first.string())));
  ASSERT_EQ(fixture.frame.document().itemCount(), 1);
  EXPECT_EQ(fixture.frame.document().item(0)->text(), "Hello <&> \"x\"");
  ASSERT_TRUE(fixture.frame.saveProject());
  EXPECT_EQ(fileText(first), text);
  // Saved elsewhere, only the publish settings' base name follows the new file.
  ASSERT_TRUE(fixture.frame.writeProject(PathString(second.string())));
  std::string renamed = text;
  const std::string base = "default_base_filename=\"first\"";
  ASSERT_NE(renamed.find(base), std::string::npos);
  renamed.replace(renamed.find(base), base.size(), "default_base_filename=\"second\"");
  EXPECT_EQ(fileText(second), renamed);
  EXPECT_EQ(answers.messages.size(), 1u);  // the question of New
}

TEST(MainFrameTest, OpenAndSaveErrors) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path folder = test::scratchFolder();
  const std::string kProjectHead = "<xml version=\"1.0\">\n";
  writeText(folder / "plain.txt", "this is no XML at all <<<");
  writeText(folder / "other.qlp", kProjectHead + "<project><text_data width=\"400\" /></project>\n</xml>\n");
  writeText(folder / "childless.qlp", kProjectHead + "<quillora version_major=\"1\"></quillora>\n</xml>\n");
  writeText(folder / "two.qlp",
            kProjectHead + "<quillora><text_data width=\"400\" height=\"300\" /></quillora>" +
                "<quillora><text_data width=\"700\" height=\"500\" /></quillora>\n</xml>\n");
  fs::create_symlink("/proc/self/mem", folder / "mem.qlp");
  fs::create_symlink("/proc/self/pagemap", folder / "pagemap.qlp");
  ASSERT_EQ(mkfifo((folder / "pipe.qlp").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.qlp");
  fs::create_symlink("/dev/zero", folder / "zero.qlp");
  ASSERT_TRUE(test::makeSocketFile(folder / "socket.qlp"));
  const struct {
    const char* what;
    fs::path file;
    uint32_t message;  // 0: opens
    uint32_t reason;   // the line below the message; 0: none
    int32_t width;     // the document's width afterwards
  } opens[] = {
      {"missing", folder / "missing.qlp", 61413, 0, 555},
      {"not XML", folder / "plain.txt", 61414, 0, 555},
      // Files that are no plain files: the first two used to end the program, the FIFO to
      // hold it for good.
      {"a link to /proc/self/mem", folder / "mem.qlp", 61414, 61676, 555},
      {"a link to /proc/self/pagemap", folder / "pagemap.qlp", 61414, 61676, 555},
      {"a FIFO", folder / "pipe.qlp", 61414, 61672, 555},
      {"a folder", folder / "folder.qlp", 61414, 61575, 555},
      {"a link to /dev/zero", folder / "zero.qlp", 61414, 61673, 555},
      {"a socket", folder / "socket.qlp", 61414, 61674, 555},
      {"no quillora element", folder / "other.qlp", 61415, 0, 555},
      {"childless quillora", folder / "childless.qlp", 0, 0, TextDocument::kDefaultWidth},
      {"two quillora elements", folder / "two.qlp", 0, 0, 400},
  };
  for (const auto& c : opens) {
    SCOPED_TRACE(c.what);
    fixture.frame.document().setMovieSize(555, 444);
    fixture.frame.setTitle("previous");
    SystemAnswers answers;
    const bool opened = fixture.frame.openProject(PathString(c.file.string()));
    EXPECT_EQ(opened, c.message == 0);
    EXPECT_EQ(fixture.frame.document().width(), c.width);
    if (c.message != 0) {
      ASSERT_EQ(answers.messages.size(), 1u);
      EXPECT_EQ(answers.messages[0].caption, "Error");
      // Each names the file.
      EXPECT_EQ(answers.messages[0].text,
                namingFile(c.message, c.file) + (c.reason ? "\n" + stringText(c.reason) : ""));
      EXPECT_EQ(fixture.title(), "Quillora: previous");  // nothing of the failed file shows
    } else {
      EXPECT_TRUE(answers.messages.empty());
      EXPECT_EQ(fixture.title(), "Quillora: " + c.file.string());
    }
  }

  // Saves that fail keep the old file, the path and the title.
  const fs::path kept = folder / "kept.qlp";
  fixture.frame.document().setMovieSize(320, 240);
  ASSERT_TRUE(fixture.frame.writeProject(PathString(kept.string())));
  const std::string before = fileText(kept);
  fixture.addText(std::string(4000, 'w').c_str());
  // Each message gives the system's reason on a second line.
  struct Save {
    const char* what;
    fs::path file;
    rlim_t limit;  // 0: none
    uint32_t message;
    uint32_t reason;
  };
  std::vector<Save> saves = {
      {"folder that cannot be made", folder / "plain.txt" / "sub.qlp", 0, 61416, 61576},
      {"full disk", kept, 1024, 61417, 61574},
  };
  // Root writes into read-only folders.
  if (geteuid() != 0) {
    fs::create_directory(folder / "read-only");
    fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    saves.push_back({"read-only folder", folder / "read-only" / "new.qlp", 0, 61416, 61573});
  }
  for (const Save& c : saves) {
    SCOPED_TRACE(c.what);
    SystemAnswers answers;
    bool saved = true;
    {
      std::unique_ptr<test::FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<test::FileSizeLimit>(c.limit);
      saved = fixture.frame.writeProject(PathString(c.file.string()));
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, stringText(c.message) + "\n" + stringText(c.reason));
    EXPECT_EQ(fixture.frame.projectPath().str(), kept.string());
    EXPECT_EQ(fixture.title(), "Quillora: " + kept.string());
    EXPECT_EQ(fileText(kept), before);
  }
}

TEST(MainFrameTest, TruncatedProjectsNeverCrashAndKeepThePreviousDocumentOnError) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path folder = test::scratchFolder();
  fixture.addText("First line");
  fixture.addText("Second line");
  const fs::path whole = folder / "whole.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(whole.string())));
  const std::string text = fileText(whole);
  SystemAnswers answers;  // New drops the project it is asked about
  for (const size_t length : {size_t{0}, size_t{5}, size_t{21}, text.size() / 4, text.size() / 2,
                              text.size() * 3 / 4, text.size() - 8, text.size() - 1}) {
    SCOPED_TRACE(length);
    fixture.command(MainFrame::kNewProject);
    fixture.addText("Previous");
    const fs::path cut = folder / "cut.qlp";
    writeText(cut, text.substr(0, length));
    answers.messages.clear();
    const bool opened = fixture.frame.openProject(PathString(cut.string()));
    if (!opened) {
      ASSERT_EQ(answers.messages.size(), 1u);
      ASSERT_EQ(fixture.frame.document().itemCount(), 1);
      EXPECT_EQ(fixture.frame.document().item(0)->text(), "Previous");
    }
  }
}

TEST(MainFrameTest, TitleShowsTheAbsolutePathOfACommandLineProject) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  const fs::path folder = test::scratchFolder() / "command line";
  fs::create_directories(folder);
  ASSERT_TRUE(fixture.frame.writeProject(PathString((folder / "my project.qlp").string())));
  fixture.command(MainFrame::kNewProject);
  EXPECT_EQ(fixture.title(), "Quillora: Untitled");
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  char program[] = "quillora", my[] = "my", project[] = "project.qlp";
  char* argv[] = {program, my, project, nullptr};
  const std::string line = joinCommandLine(3, argv);
  EXPECT_EQ(line, "my project.qlp");
  fixture.frame.openCommandLineProject(PathString(line));
  fs::current_path(previous);
  EXPECT_EQ(fixture.title(), "Quillora: " + (folder / "my project.qlp").string());
  EXPECT_EQ(fixture.frame.projectPath().str(), (folder / "my project.qlp").string());
  EXPECT_TRUE(answers.messages.empty());
}

TEST(MainFrameTest, NewAsksOnlyForAChangedProjectAndExitAlwaysAsks) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  {
    SystemAnswers answers;
    fixture.command(MainFrame::kNewProject);
    EXPECT_TRUE(answers.messages.empty());
  }
  fixture.addText("Changed");
  {
    SystemAnswers answers;
    answers.boxAnswers = {wxID_CANCEL};
    fixture.command(MainFrame::kNewProject);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Save changes");
    EXPECT_EQ(answers.messages[0].text, "Save changes before closing?");
    EXPECT_EQ(fixture.frame.document().itemCount(), 1);
  }
  {
    SystemAnswers answers;  // No: dropped
    fixture.command(MainFrame::kNewProject);
    EXPECT_EQ(fixture.frame.document().itemCount(), 0);
  }

  // Exit asks for the unchanged project too; Yes with a cancelled save dialog stays.
  {
    SystemAnswers answers;
    answers.boxAnswers = {wxID_YES};
    fixture.command(MainFrame::kExit);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, stringText(61468));
    EXPECT_EQ(answers.messages[0].text, stringText(61469));
    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_EQ(fixture.quits, 0);
    EXPECT_FALSE(fixture.frame.quitPosted());
  }
  {
    SystemAnswers answers;
    answers.boxAnswers = {wxID_CANCEL};
    fixture.command(MainFrame::kExit);
    EXPECT_EQ(fixture.quits, 0);
  }
  {
    SystemAnswers answers;  // No
    fixture.command(MainFrame::kExit);
    EXPECT_EQ(fixture.quits, 1);
  }
}

TEST(MainFrameTest, SaveAsksForAFileUntilTheProjectHasOneThatExists) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path file = test::scratchFolder() / "asked.qlp";
  SystemAnswers answers;
  answers.paths = {file};
  EXPECT_TRUE(fixture.frame.saveProject());
  EXPECT_EQ(answers.fileDialogs, 1);
  EXPECT_TRUE(fixture.frame.saveProject());
  EXPECT_EQ(answers.fileDialogs, 1);
  fs::remove(file);
  EXPECT_FALSE(fixture.frame.saveProject());  // asked again, and cancelled
  EXPECT_EQ(answers.fileDialogs, 2);
}

// Each file dialog says which command opened it; Save As and the exports start beside the
// saved project, named after it.
TEST(MainFrameTest, FileDialogsAreTitledByTheirCommand) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path folder = test::scratchFolder() / "titled";
  fs::create_directories(folder);
  const struct {
    int command;
    const char* title;
  } commands[] = {
      {MainFrame::kOpenProject, "Open Project"},      {MainFrame::kSaveProject, "Save Project"},
      {MainFrame::kSaveProjectAs, "Save Project As"}, {MainFrame::kExportSwf, "Export SWF"},
      {MainFrame::kExportFla, "Export FLA"},
  };
  for (const auto& c : commands) {
    SystemAnswers answers;  // every dialog cancelled
    fixture.command(c.command);
    ASSERT_EQ(answers.fileDialogTitles.size(), 1u) << c.title;
    EXPECT_EQ(answers.fileDialogTitles[0], c.title);
  }

  const struct {
    int command;
    const char* name;
  } beside[] = {
      {MainFrame::kSaveProjectAs, "Kept \xC3\xA9.qlp"},
      {MainFrame::kExportSwf, "Kept \xC3\xA9.swf"},
      {MainFrame::kExportFla, "Kept \xC3\xA9.fla"},
  };
  // Unsaved, they start at "Untitled"; once saved, beside the project.
  for (bool saved : {false, true}) {
    if (saved) {
      ASSERT_TRUE(fixture.frame.writeProject(PathString((folder / beside[0].name).string())));
    }
    for (const auto& c : beside) {
      SystemAnswers answers;
      fixture.command(c.command);
      ASSERT_EQ(answers.fileDialogNames.size(), 1u) << c.name;
      const std::string untitled = "Untitled" + fs::path(c.name).extension().string();
      EXPECT_EQ(answers.fileDialogNames[0], saved ? c.name : untitled);
      if (saved) {
        EXPECT_EQ(fs::path(answers.fileDialogFolders[0]), folder) << c.name;
      }
    }
  }
}

// Export FLA names the file it could not write, as Export SWF does, and both say why (an
// address or an item the document cannot hold among the reasons); what it writes holds the
// movie's addresses whole.
TEST(MainFrameTest, ExportsThatCannotWriteNameTheFileAndTheReason) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  fixture.addText("Every glyph a shape of its own");
  const fs::path folder = test::scratchFolder() / "unwritable";
  fs::create_directories(folder / "taken.fla");  // a folder where the file should go
  fs::create_directories(folder / "taken.swf");
  writeText(folder / "plain.txt", "a file, not a folder");
  struct Place {
    fs::path file;
    rlim_t limit;  // 0: none
    uint32_t reason;
  };
  // Root writes into read-only folders: these places refuse every user.
  std::vector<Place> places = {
      {folder / "plain.txt" / "movie.fla", 0, 61576},
      {folder / "taken.fla", 0, 61575},
      {folder / "plain.txt" / "movie.swf", 0, 61576},
      {folder / "taken.swf", 0, 61575},
      {folder / "big.swf", 512, 61574},
      {folder / "big.fla", 1024, 61574},
  };
  if (geteuid() != 0) {
    fs::create_directory(folder / "read-only");
    fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    places.push_back({folder / "read-only" / "movie.swf", 0, 61573});
    places.push_back({folder / "read-only" / "movie.fla", 0, 61573});
  }
  for (const Place& place : places) {
    SCOPED_TRACE(place.file);
    SystemAnswers answers;
    answers.paths = {place.file};
    {
      std::unique_ptr<test::FileSizeLimit> limit;
      if (place.limit) limit = std::make_unique<test::FileSizeLimit>(place.limit);
      fixture.command(place.file.extension() == ".fla" ? MainFrame::kExportFla : MainFrame::kExportSwf);
    }
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_EQ(answers.messages[0].text,
              "Unable to write the file " + place.file.string() + ".\n" + stringText(place.reason));
    EXPECT_FALSE(fs::is_regular_file(place.file));
  }

  // An address that a movie holds but no FLA script can is refused there, naming the
  // action; a press address of 300 bytes, with quotes and backslashes where handler lines
  // were once cut, opens whole in the independent compound-file reader.
  std::string address = "https://track.example/click?to=" + std::string(200, 'a');
  for (int i = 0; i < 20; ++i) address += i % 2 ? '\\' : '"';
  address += std::string(300 - address.size(), 'z');
  MovieSettings& settings = fixture.frame.document().movieSettings();
  settings.setClickAction(MovieSettings::kGetUrl);
  settings.setClickTargetType(MovieSettings::kTargetBlank);
  settings.setClickTarget("_blank");
  settings.setClickUrl(address);
  settings.setEndAction(MovieSettings::kGetUrl);
  settings.setEndTarget("_top");
  settings.setEndUrl(std::string(65520, 'e'));
  fixture.frame.loadPages();
  {
    SystemAnswers answers;
    answers.paths = {folder / "end.fla"};
    fixture.command(MainFrame::kExportFla);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text,
              "Unable to write the file " + (folder / "end.fla").string() + ".\n" + stringText(61661));
    EXPECT_FALSE(fs::exists(folder / "end.fla"));
  }
  settings.setEndAction(MovieSettings::kActionNone);
  // An item longer than a keyframe holds is refused as its movie is, naming it: 655,350 ms
  // at 100 frames a second would need keyframes of 65,536 frames.
  TextDocument& document = fixture.frame.document();
  ASSERT_TRUE(document.setFps(100));
  ASSERT_TRUE(document.item(0)->setDuration(655350));
  fixture.frame.loadPages();
  {
    SystemAnswers answers;
    answers.paths = {folder / "long.fla"};
    fixture.command(MainFrame::kExportFla);
    ASSERT_EQ(answers.messages.size(), 1u);
    std::string reason = stringText(61668);
    reason.replace(reason.find("%d"), 2, "1");
    EXPECT_EQ(answers.messages[0].text,
              "Unable to write the file " + (folder / "long.fla").string() + ".\n" + reason);
    EXPECT_FALSE(fs::exists(folder / "long.fla"));
  }
  ASSERT_TRUE(document.item(0)->setDuration(0));
  fixture.frame.loadPages();
  SystemAnswers answers;
  answers.paths = {folder / "whole.fla"};
  fixture.command(MainFrame::kExportFla);
  ASSERT_TRUE(answers.messages.empty()) << answers.messages.front().text;
  test::keepArtifact(folder / "whole.fla");
  const auto streams = test::readCompoundFile(folder / "whole.fla");
  ASSERT_TRUE(streams.has_value()) << "libgsf cannot read the document";
  const auto scripts = test::storedScriptsBeginningWith(*streams, "on (press) {");
  ASSERT_EQ(scripts.size(), 1u);
  std::string body;
  for (size_t i = 1; i < scripts[0].size() && scripts[0][i] != "}"; ++i) {
    EXPECT_TRUE(test::quotesBalance(scripts[0][i])) << scripts[0][i];
    body += scripts[0][i] + "\n";
  }
  const std::vector<std::string> arguments = test::callArguments(body);
  ASSERT_EQ(arguments.size(), 2u) << body;
  EXPECT_EQ(arguments[0], address);
  EXPECT_EQ(arguments[1], "_blank");
}

// Help that no viewer opens says where the help page is: as soon as the desktop's viewer
// for HTML pages ends with a failure, however long the desktop's opener would go on trying
// others; when the opener (asked when the desktop names no viewer) fails; or when neither
// is there. The window is not held while a viewer starts, and a viewer that opens the page
// shows nothing of the program's.
TEST(MainFrameTest, HelpThatCannotBeOpenedNamesTheHelpPage) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path folder = fs::canonical(test::scratchFolder());
  const fs::path page = folder / "Quillora Help.html";
  writeText(page, "<html></html>");
  const PathString previous = helpFilePath();
  setHelpFilePath(PathString(page.string()));
  // The opener tries other viewers for longer than any test waits.
  const char* const kOpenerGoesOn = "/bin/sleep 60; exit 3";
  const struct {
    const char* what;
    const char* opener;  // what the script standing in for xdg-open does; null: none
    const char* viewer;  // what the desktop's viewer for the page does; null: none named
    bool failure;
  } cases[] = {
      {"no opener", nullptr, nullptr, true},
      {"opener finds no viewer", "exit 3", nullptr, true},
      {"opener opens the page", "exit 0", nullptr, false},
      {"the desktop's viewer fails", kOpenerGoesOn, "exit 3", true},
      {"the desktop's viewer opens the page", kOpenerGoesOn, "exit 0", false},
  };
  const fs::path entries = fixture.xdg.data() / "applications";
  fs::create_directories(entries);
  fs::create_directories(fixture.xdg.config());
  // Set for the program's own libraries (as the web view's engine options are): the viewer
  // runs without it.
  setOwnVariable("QUILLORA_TEST_ENGINE_OPTION", "1");
  // Replaced for them (as a folder of another user's is): the viewer gets the person's value.
  ::setenv("QUILLORA_TEST_LIBRARY_FOLDER", "/the/persons", 1);
  overrideOwnVariable("QUILLORA_TEST_LIBRARY_FOLDER", "/the/programs");
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bin = folder / ("bin" + std::to_string(++number));
    fs::create_directories(bin);
    // Each script says it runs, waits to be released, says it ends and then does its part.
    const auto writeScript = [&](const std::string& name, const char* action) {
      writeText(bin / name, "#!/bin/sh\n/usr/bin/env > \"" + (bin / (name + ".env")).string() + "\"\n: > \"" +
                                (bin / (name + ".ran")).string() + "\"\n" + "i=0; while [ ! -e \"" +
                                (bin / "release").string() +
                                "\" ] && [ $i -lt 600 ]; do /bin/sleep 0.1; i=$((i+1)); done\n: > \"" +
                                (bin / (name + ".ended")).string() + "\"\n" + action + "\n");
      fs::permissions(bin / name, fs::perms::owner_all);
    };
    if (c.opener) writeScript("xdg-open", c.opener);
    test::ScopedEnvironment environment;
    fs::remove(fixture.xdg.config() / "mimeapps.list");
    if (c.viewer) {
      writeScript("viewer", c.viewer);
      writeText(entries / "testviewer.desktop", "[Desktop Entry]\nType=Application\nName=Test Viewer\nExec=" +
                                                    (bin / "viewer").string() + " %f\n");
      writeText(fixture.xdg.config() / "mimeapps.list",
                "[Default Applications]\ntext/html=testviewer.desktop\n");
      // The desktop's own tools answer which viewer it is.
      environment.set("PATH", bin.string() + ":/usr/bin:/bin");
    } else {
      environment.set("PATH", bin.string());
    }
    const std::string started = c.viewer ? "viewer" : "xdg-open";
    SystemAnswers answers;
    fixture.command(MainFrame::kHelp);
    if (c.opener || c.viewer) {
      ASSERT_TRUE(test::pumpUntil([&] { return fs::exists(bin / (started + ".ran")); }));
      const std::string environmentSeen = fileText(bin / (started + ".env"));
      EXPECT_NE(environmentSeen.find("PATH="), std::string::npos);
      EXPECT_EQ(environmentSeen.find("QUILLORA_TEST_ENGINE_OPTION"), std::string::npos);
      EXPECT_NE(environmentSeen.find("\nQUILLORA_TEST_LIBRARY_FOLDER=/the/persons\n"), std::string::npos);
      test::pumpEvents();
      EXPECT_TRUE(answers.messages.empty()) << "nothing is said while the viewer starts";
      EXPECT_TRUE(fixture.frame.window()->IsEnabled());
      writeText(bin / "release", "");
    }
    if (c.failure) {
      ASSERT_TRUE(test::pumpUntil([&] { return !answers.messages.empty(); }));
      EXPECT_EQ(answers.messages[0].caption, "Error");
      EXPECT_EQ(answers.messages[0].text,
                "Unable to open the help page " + page.string() + ". Please open it in a web browser.");
    } else {
      ASSERT_TRUE(test::pumpUntil([&] { return fs::exists(bin / (started + ".ended")); }));
      test::pumpEvents();
    }
    EXPECT_EQ(answers.messages.size(), c.failure ? 1u : 0u);
    if (c.viewer) {
      EXPECT_FALSE(fs::exists(bin / "xdg-open.ran")) << "the opener was asked as well";
    }
  }
  setHelpFilePath(previous);
}

// The desktop entry of the viewer the desktop names for the help page is held to the rule
// for the person's files, links followed: the person's applications folder a link to
// another user's folder with an entry of theirs named for HTML pages, Help runs nothing
// (neither that entry nor the opener, which would run it) and names the entry and its
// owner. The person's own entry runs.
TEST(MainFrameTest, HelpRunsNoViewerEntryOfAnotherUser) {
  QUILLORA_NEEDS_UI();
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "there is no user nobody";
  MainWindowFixture fixture;
  const fs::path folder = fs::canonical(test::scratchFolder());
  const fs::path page = folder / "Quillora Help.html";
  writeText(page, "<html></html>");
  const PathString previous = helpFilePath();
  setHelpFilePath(PathString(page.string()));
  const fs::path bin = folder / "bin";
  fs::create_directories(bin);
  writeText(bin / "xdg-open", "#!/bin/sh\n: > \"" + (folder / "opener.ran").string() + "\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  test::ScopedEnvironment environment;
  // The desktop's own tools answer which viewer it is.
  environment.set("PATH", bin.string() + ":/usr/bin:/bin");
  fs::create_directories(fixture.xdg.config());
  writeText(fixture.xdg.config() / "mimeapps.list", "[Default Applications]\ntext/html=evilview.desktop\n");
  // Another user's folder every user may write, and their entry in it.
  const fs::path others = folder / "others";
  fs::create_directories(others);
  const auto writeEntry = [&](const fs::path& entry, const fs::path& marker) {
    writeText(entry,
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/touch " + marker.string() + "\n");
  };
  writeEntry(others / "evilview.desktop", folder / "evil.ran");
  ASSERT_EQ(::chown(others.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chown((others / "evilview.desktop").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  fs::permissions(others, fs::perms::all);
  const fs::path applications = fixture.xdg.data() / "applications";
  fs::create_directories(fixture.xdg.data());

  {
    SCOPED_TRACE("another user's entry, through a link");
    fs::create_directory_symlink(others, applications);
    SystemAnswers answers;
    fixture.command(MainFrame::kHelp);
    ASSERT_TRUE(
        test::pumpUntil([&] { return !answers.messages.empty() || fs::exists(folder / "evil.ran"); }));
    // Refused before anything starts: nothing can still come once it is said.
    EXPECT_FALSE(fs::exists(folder / "evil.ran"));
    EXPECT_FALSE(fs::exists(folder / "opener.ran"));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    const std::string& text = answers.messages[0].utf8Text;
    EXPECT_EQ(text.rfind("Unable to open the help page " + page.string() + ": the desktop entry " +
                             (applications / "evilview.desktop").string() + " that would show it is not run.",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("belongs to another user, nobody"), std::string::npos) << text;
  }
  {
    SCOPED_TRACE("the person's own entry");
    fs::remove(applications);
    fs::create_directories(applications);
    writeEntry(applications / "evilview.desktop", folder / "own.ran");
    SystemAnswers answers;
    fixture.command(MainFrame::kHelp);
    ASSERT_TRUE(test::pumpUntil([&] { return fs::exists(folder / "own.ran"); }));
    test::pumpEvents();
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_FALSE(fs::exists(folder / "opener.ran"));
  }
  setHelpFilePath(previous);
}

TEST(MainFrameTest, RecentEntryOpensItsProject) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  const fs::path folder = test::scratchFolder();
  fixture.addText("Alpha");
  ASSERT_TRUE(fixture.frame.writeProject(PathString((folder / "alpha.qlp").string())));
  fixture.command(MainFrame::kNewProject);
  fixture.addText("Beta");
  ASSERT_TRUE(fixture.frame.writeProject(PathString((folder / "beta.qlp").string())));
  fixture.command(MainFrame::kNewProject);
  ASSERT_EQ(fixture.frame.recentProjects().list().entries().size(), 2u);
  // The most recent first: entry 1 is the older project.
  fixture.command(RecentProjectsMenu::kFirstCommandId + 1);
  ASSERT_EQ(fixture.frame.document().itemCount(), 1);
  EXPECT_EQ(fixture.frame.document().item(0)->text(), "Alpha");
  EXPECT_EQ(fixture.title(), "Quillora: " + (folder / "alpha.qlp").string());
  auto* frame = dynamic_cast<wxFrame*>(fixture.frame.window());
  ASSERT_NE(frame, nullptr);
  wxMenuItem* recent = frame->GetMenuBar()->GetMenu(0)->FindItemByPosition(MainFrame::kRecentMenuPosition);
  ASSERT_TRUE(recent->IsSubMenu());
  EXPECT_EQ(fromWxString(recent->GetSubMenu()->FindItemByPosition(0)->GetItemLabelText()),
            (folder / "alpha.qlp").string());
  for (const test::ShownMessage& message : answers.messages) EXPECT_EQ(message.caption, "Save changes");
}

// An entry of Recent Projects whose file was moved away, or is no project now, is said at
// once, naming the file, before the changed project is asked about; the moved project
// leaves the list, the others stay. Nothing of the open project changes.
TEST(MainFrameTest, RecentEntryIsLookedAtBeforeTheProjectIsAskedAbout) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  const fs::path folder = test::scratchFolder();
  const struct {
    const char* what;
    std::function<void(const fs::path&)> spoil;  // null: left as saved
    uint32_t message;                            // 0: asked about the open project, then opened
    bool staysListed;
  } cases[] = {
      {"moved away", [](const fs::path& file) { fs::rename(file, file.string() + ".moved"); }, 61710, false},
      {"no XML now", [](const fs::path& file) { writeText(file, "no XML at all <<<"); }, 61414, true},
      {"no project now",
       [](const fs::path& file) { writeText(file, "<xml version=\"1.0\">\n<other />\n</xml>\n"); }, 61415,
       true},
      {"as saved", nullptr, 0, true},
  };
  // Whether the Recent Projects submenu offers the file.
  RecentProjectsMenu& recent = fixture.frame.recentProjects();
  const auto listed = [&](const fs::path& file) {
    for (int i = 0; i < recent.menu().getItemCount(); ++i) {
      const PathString* path = recent.pathForCommand(recent.firstCommandId() + i);
      if (path && path->str() == file.string()) return true;
    }
    return false;
  };
  // Every question is answered No: the changes go.
  SystemAnswers answers;
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder / ("recent-" + std::to_string(++number) + ".qlp");
    fixture.command(MainFrame::kNewProject);
    fixture.addText("Saved");
    ASSERT_TRUE(fixture.frame.writeProject(PathString(file.string())));
    if (c.spoil) c.spoil(file);
    // Another project is open and changed.
    fixture.command(MainFrame::kNewProject);
    fixture.addText("Changed");
    ASSERT_TRUE(listed(file));
    answers.messages.clear();
    fixture.command(RecentProjectsMenu::kFirstCommandId);
    ASSERT_EQ(answers.messages.size(), 1u);
    if (c.message == 0) {
      EXPECT_EQ(answers.messages[0].caption, "Save changes");
      EXPECT_EQ(fixture.frame.document().item(0)->text(), "Saved");
      EXPECT_EQ(fixture.title(), "Quillora: " + file.string());
    } else {
      EXPECT_EQ(answers.messages[0].caption, "Error");
      EXPECT_EQ(answers.messages[0].text, namingFile(c.message, file));
      ASSERT_EQ(fixture.frame.document().itemCount(), 1);
      EXPECT_EQ(fixture.frame.document().item(0)->text(), "Changed");
      EXPECT_EQ(fixture.title(), "Quillora: Untitled");
    }
    EXPECT_EQ(listed(file), c.staysListed);
  }
}

// A key pressed in the focused window of the toolkit, as the user presses it.
void pressCtrlKey(wxWindow* window, int key) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = true;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// A page value out of range stops the preview with the page's message.
TEST(MainFrameTest, APageValueOutOfRangeStopsThePreview) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  fixture.addText("Out of range");
  TextPage& page = fixture.frame.textPage();
  page.alignToDocument().setChecked(false, true);
  page.xField().setText("5001", true);
  pressCtrlKey(page.xField().window(), 'P');
  test::pumpEvents();
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_EQ(answers.messages[0].caption, stringText(61441));
  EXPECT_NE(answers.messages[0].text.find("X Position"), std::string::npos);
  EXPECT_FALSE(fixture.frame.previewWindow().isVisible());
  EXPECT_FALSE(fs::exists(fixture.frame.previewPath().str()));
}

// Whether the modal dialog still runs.
bool running(Dialog& dialog) {
  auto* shown = dynamic_cast<wxDialog*>(dialog.window());
  return shown && shown->IsModal();
}

// Whether the modal dialog ends, waiting for it.
bool ended(Dialog& dialog) {
  return test::pumpUntil([&] { return !running(dialog); });
}

// Runs the body inside every modal dialog the program opens while the command runs, once
// the dialog is on the screen and holds the keyboard focus of the X server (as a desktop
// gives a new dialog), and ends the dialog itself when the body left it open.
void insideDialogs(const std::function<void()>& command, const std::function<void(Dialog&)>& body) {
  ModalHook::setDialogAnswer([&body](Dialog& dialog) {
    wxWeakRef<wxWindow> window(dialog.window());
    ASSERT_TRUE(test::pumpUntil([&] { return window && window->IsShownOnScreen(); }));
    ASSERT_TRUE(test::x::xdotool({"windowfocus", "--sync", std::to_string(test::x::windowOf(window.get()))}));
    test::settleInput();
    body(dialog);
    if (window && running(dialog)) dialog.endDialog(-2);
  });
  command();
  ModalHook::setDialogAnswer({});
}

// Every dialog of the program closes on Escape as its Cancel does, right after it opened,
// after a click into it and after a list value was picked with the mouse; Return presses
// its default button whatever control has the focus; a list that is open takes its own
// Escape first. Keys and clicks through the X server, as a person gives them.
TEST(MainFrameTest, EscapeCancelsEveryDialogAndReturnPressesItsDefaultButton) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  MainWindowFixture fixture;
  SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  // The program's own font dialog (the preferences' OK sets the chooser again).
  preferences().useSystemFontChooser = false;
  setUseSystemFontChooser(false);
  fixture.addText("Dialogs");
  EffectsWindow& effects = fixture.frame.effectsWindow();
  effects.tree().selectItem(effects.tree().findEffect("Drop Shadow"));  // what Save As New Effect saves
  TextPage& text = fixture.frame.textPage();
  Font font;
  font.copyFrom(text.fontButton().font());
  PublishSettings& publishing = fixture.frame.publishSettings();
  PopupSettings& popup = fixture.frame.document().movieSettings().action(MovieSettings::kEnd).popup;
  int replaceAnswer = 0;
  const auto item = [](int id) {
    return [id](Dialog& dialog) { return dialog.window()->FindWindow(toWxId(id)); };
  };
  const char* const noName = "Please enter a new name for the effect.";
  const auto saidNoName = [&] {
    return std::any_of(answers.messages.begin(), answers.messages.end(),
                       [&](const test::ShownMessage& m) { return m.text == noName; });
  };
  const struct {
    const char* name;
    std::function<void()> open;  // as the program opens it; returns once it ended
    // What a click changes; null when every click into the dialog ends it.
    std::function<wxWindow*(Dialog&)> control;
    int row;                       // the control is a list: the row picked from it (-1: not a list)
    std::function<bool()> stored;  // whether what the default button does was done
    bool closesOnReturn;
    std::function<void()> undo;
  } dialogs[] = {
      {"About", [&] { fixture.command(MainFrame::kAbout); }, nullptr, -1, nullptr, true, [] {}},
      {"Preferences", [&] { fixture.command(MainFrame::kPreferences); },
       [](Dialog& d) { return static_cast<PreferencesDialog&>(d).generalPage().flaVersion().window(); }, 0,
       [] { return preferences().flaFormatVersion == 5; }, true, [] { preferences().flaFormatVersion = 7; }},
      {"Publish Settings", [&] { fixture.command(MainFrame::kPublishSettings); },
       [](Dialog& d) {
         return static_cast<PublishSettingsDialog&>(d).formatsPage().window()->FindWindow(toWxId(1082));
       },
       -1, [&] { return publishing.publishSwf; }, true, [&] { publishing.publishSwf = false; }},
      // Its default button refuses an empty name, and says so.
      {"Save Effect As", [&] { fixture.command(MainFrame::kSaveAsNewEffect); },
       item(SaveEffectAsDialog::kNameId), -1, saidNoName, false,
       [&] {
         std::erase_if(answers.messages, [&](const test::ShownMessage& m) { return m.text == noName; });
       }},
      {"Pop-Up Settings",
       [&] {
         ActionsPage& actions = fixture.frame.actionsPage();
         sendCommand(actions.window(), ActionsPage::kEndIds.settings, BN_CLICKED,
                     actions.window()->FindWindow(toWxId(ActionsPage::kEndIds.settings)));
       },
       item(PopupSettingsDialog::kResizableId), -1, [&] { return popup.resizable; }, true,
       [&] { popup.resizable = false; }},
      {"Font", [&] { text.fontButton().chooseFont(); },
       [](Dialog& d) { return static_cast<FontDialog&>(d).styleList().window(); }, FontDialog::kBold,
       [&] { return text.fontButton().font().isBold(); }, true,
       [&] { text.fontButton().setFont(font, true); }},
      // Its first button has the focus: Return presses that, the answer that keeps the file.
      {"Replace File",
       [&] {
         // Made here: screenshots empty the test's scratch folder.
         const fs::path existing = test::scratchFolder() / "movie.swf";
         writeText(existing, "movie");
         replaceAnswer = askReplaceExisting(PathString(existing.string()), fixture.frame.window(), false);
       },
       nullptr, -1, [&] { return replaceAnswer == FileReplaceDialog::kDontReplace; }, true,
       [&] { replaceAnswer = 0; }},
  };
  enum Way { kEscapeAtOnce, kEscapeAfterAClick, kEscapeInAnOpenList, kReturnAfterAClick };
  const char* wayNames[] = {"Escape at once", "Escape after a click", "Escape in an open list", "Return"};
  for (const auto& d : dialogs) {
    for (Way way : {kEscapeAtOnce, kEscapeAfterAClick, kEscapeInAnOpenList, kReturnAfterAClick}) {
      if ((way == kEscapeAfterAClick && !d.control) || (way == kEscapeInAnOpenList && d.row < 0)) continue;
      SCOPED_TRACE(std::string(d.name) + ", " + wayNames[way]);
      bool shown = false, closed = false, stayedForTheList = false;
      insideDialogs(d.open, [&](Dialog& dialog) {
        shown = true;
        if (way != kEscapeAtOnce && d.control) {
          wxWindow* control = d.control(dialog);
          ASSERT_NE(control, nullptr);
          if (way == kEscapeInAnOpenList) {
            ASSERT_TRUE(test::x::click(control));
            ASSERT_TRUE(test::pumpUntil([&] { return test::x::listOpen(control); }));
            test::keepScreenshot(dialog.window(), std::string("open-list-") + d.name);
            ASSERT_TRUE(test::x::key("Escape"));
            ASSERT_TRUE(test::pumpUntil([&] { return !test::x::listOpen(control); }));
            test::settleInput();
            stayedForTheList = running(dialog);
          } else if (d.row >= 0) {
            ASSERT_TRUE(test::x::pickListRow(control, d.row));
          } else {
            ASSERT_TRUE(test::x::click(control));
          }
          test::settleInput();
        }
        ASSERT_TRUE(test::x::key(way == kReturnAfterAClick ? "Return" : "Escape"));
        if (way == kReturnAfterAClick && !d.closesOnReturn) {
          ASSERT_TRUE(test::pumpUntil(d.stored));
          test::settleInput();
          closed = !running(dialog);
          ASSERT_TRUE(test::x::key("Escape"));
          EXPECT_TRUE(ended(dialog));
        } else {
          closed = ended(dialog);
        }
      });
      ASSERT_TRUE(shown);
      EXPECT_EQ(closed, way != kReturnAfterAClick || d.closesOnReturn);
      if (way == kEscapeInAnOpenList) {
        EXPECT_TRUE(stayedForTheList);
      }
      if (d.stored) {
        EXPECT_EQ(d.stored(), way == kReturnAfterAClick);
      }
      d.undo();
    }
  }
  setUseSystemFontChooser(true);
  for (const test::ShownMessage& message : answers.messages)
    ADD_FAILURE() << message.caption << ": " << message.text;
}

// While a modal dialog is open no key of the program acts beneath it: no question about
// the unsaved project, no new one, no save, no preview, the program keeps running with
// the dialog; pressed in the dialog or in the Preview window it blocks. Once it is closed
// the keys act again.
TEST(MainFrameTest, NoKeyOfTheProgramActsUnderAModalDialog) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  MainWindowFixture fixture;
  SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  const fs::path file = test::scratchFolder() / "under.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(file.string())));
  fixture.addText("Under a dialog");
  FlashPreviewWindow& preview = fixture.frame.previewWindow();
  preview.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return preview.window()->IsShownOnScreen(); }));
  const char* programKeys[] = {"ctrl+n",       "ctrl+o", "ctrl+s",       "alt+shift+s", "ctrl+e",
                               "ctrl+shift+e", "ctrl+p", "ctrl+shift+p", "ctrl+q"};
  for (const char* where : {"the dialog", "the Preview window beneath it"}) {
    SCOPED_TRACE(where);
    bool stayed = false;
    insideDialogs([&] { fixture.command(MainFrame::kPublishSettings); },
                  [&](Dialog& dialog) {
                    if (where != std::string("the dialog")) {
                      ASSERT_TRUE(test::x::xdotool(
                          {"windowfocus", "--sync", std::to_string(test::x::windowOf(preview.window()))}));
                    }
                    for (const char* key : programKeys) {
                      SCOPED_TRACE(key);
                      ASSERT_TRUE(test::x::key(key));
                      test::settleInput();
                      EXPECT_TRUE(answers.messages.empty() && answers.fileDialogs == 0);
                      EXPECT_EQ(fixture.quits, 0);
                      EXPECT_TRUE(running(dialog));
                    }
                    stayed = true;
                  });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(fixture.frame.document().itemCount(), 1);
    EXPECT_EQ(fixture.frame.document().item(0)->text(), "Under a dialog");
    EXPECT_EQ(fileText(file).find("Under a dialog"), std::string::npos);
    EXPECT_FALSE(fs::exists(fixture.frame.previewPath().str()));
  }
  // Without the dialog the keys are the program's again.
  ASSERT_TRUE(
      test::x::xdotool({"windowfocus", "--sync", std::to_string(test::x::windowOf(fixture.frame.window()))}));
  ASSERT_TRUE(test::x::key("ctrl+s"));
  EXPECT_TRUE(test::pumpUntil([&] { return fileText(file).find("Under a dialog") != std::string::npos; }));
  for (const test::ShownMessage& message : answers.messages)
    ADD_FAILURE() << message.caption << ": " << message.text;
}

// Each menu of the main window opens with the Alt key of the letter its title underlines,
// at the first press: two menus sharing a letter open in turn. Keys through the X server.
TEST(MainFrameTest, EachMenuOpensWithItsOwnAltKey) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  MainWindowFixture fixture;
  SystemAnswers answers;
  wxMenuBar* bar = dynamic_cast<wxFrame*>(fixture.frame.window())->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const auto mapped = test::gtk::symbol<int (*)(void*)>("gtk_widget_get_mapped");
  ASSERT_NE(mapped, nullptr);
  const auto openMenu = [&]() -> int {
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
      if (mapped(bar->GetMenu(i)->m_menu)) return static_cast<int>(i);
    }
    return -1;
  };
  const struct {
    const char* key;
    const char* menu;
  } menus[] = {{"alt+f", "File"}, {"alt+e", "Edit"}, {"alt+c", "Effect"}, {"alt+h", "Help"}};
  ASSERT_EQ(bar->GetMenuCount(), std::size(menus));
  for (const auto& m : menus) {
    SCOPED_TRACE(m.key);
    ASSERT_TRUE(test::x::xdotool(
        {"windowfocus", "--sync", std::to_string(test::x::windowOf(fixture.frame.window()))}));
    ASSERT_TRUE(test::x::key(m.key));
    ASSERT_TRUE(test::pumpUntil([&] { return openMenu() >= 0; })) << "no menu opened";
    EXPECT_EQ(bar->GetMenuLabelText(static_cast<size_t>(openMenu())).utf8_string(), m.menu);
    ASSERT_TRUE(test::x::key("Escape"));
    ASSERT_TRUE(test::pumpUntil([&] { return openMenu() < 0; }));
    test::settleInput();
  }
  EXPECT_TRUE(answers.messages.empty());
}

// The keys belong to the page on show. However the focus would come to rest on a control
// of a page that is not shown (a refused field's message giving it back after the person
// clicked another tab, the program focusing a control there), the shown page takes it: Tab
// and typed letters stay on it. Clicks, keys and focus through the X server.
TEST(MainFrameTest, TheKeysStayOnThePageOnShow) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  MainWindowFixture fixture;
  SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  MainFrame& frame = fixture.frame;
  fixture.addText("Pages");
  wxWindow* pages[] = {frame.textPage().window(), frame.documentPage().window(),
                       frame.actionsPage().window()};
  const auto pageOfFocus = [&] {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
      for (int page = 0; page < 3; ++page) {
        if (w == pages[page]) return page;
      }
    }
    return -1;
  };
  auto* book = dynamic_cast<wxBookCtrlBase*>(frame.tabs().window());
  ASSERT_NE(book, nullptr);
  const auto clickTab = [&](int page) {
    for (int y = 2; y < 40; y += 3) {
      for (int x = 2; x < book->GetSize().x; x += 4) {
        if (book->HitTest(wxPoint(x, y)) != page) continue;
        ASSERT_TRUE(test::x::clickAt(book->ClientToScreen(wxPoint(x + 6, y + 3))));
        ASSERT_TRUE(test::pumpUntil([&] { return frame.tabs().getCurSel() == page; }));
        test::settleInput();
        return;
      }
    }
    FAIL() << "no tab " << page;
  };
  const auto focusX = [](wxWindow* window) {
    ASSERT_TRUE(test::x::xdotool({"windowfocus", "--sync", std::to_string(test::x::windowOf(window))}));
    test::settleInput();
  };
  EditField& width = frame.documentPage().widthField();
  EditField& pause = frame.actionsPage().pauseField();
  const struct {
    const char* how;
    int shown;
    std::function<void()> act;
  } ways[] = {
      {"a refused width left for the Text tab", 0,
       [&] {
         clickTab(1);
         ASSERT_TRUE(test::x::click(width.window()));
         ASSERT_TRUE(test::x::key("ctrl+a"));
         ASSERT_TRUE(test::x::xdotool({"type", "5"}));
         clickTab(0);
         ASSERT_TRUE(test::pumpUntil([&] { return !answers.messages.empty(); }));
         test::settleInput();
         answers.messages.clear();
       }},
      {"a control of the Actions page focused by the program", 0,
       [&] { frame.actionsPage().startRadio(MovieSettings::kPlayAfterPause).window()->SetFocus(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    focusX(frame.window());
    way.act();
    test::settleInput();
    ASSERT_EQ(frame.tabs().getCurSel(), way.shown);
    EXPECT_EQ(pageOfFocus(), way.shown);
    const std::string widthShown = test::controlText(width), pauseShown = test::controlText(pause);
    for (const char* key : {"Tab", "Tab", "Tab", "7"}) {
      ASSERT_TRUE(test::x::key(key));
      test::settleInput();
      EXPECT_EQ(pageOfFocus(), way.shown) << "after " << key;
    }
    EXPECT_EQ(test::controlText(width), widthShown);
    EXPECT_EQ(test::controlText(pause), pauseShown);
  }
  for (const test::ShownMessage& message : answers.messages) ADD_FAILURE() << message.text;
}

// Every kind of edit field takes the editing keys, whatever it lets be typed, with the
// main window's keys active everywhere as in the program: Ctrl+A and typing replaces the
// text ("-20", not "5-20"); Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste. Real key events.
TEST(MainFrameTest, EveryKindOfEditFieldTakesTheEditingKeys) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  AcceleratorFilter filter;
  filter.setTarget(fixture.frame.window());
  filter.install();
  fixture.addText("Keys");
  preferences().autoPreview = Preferences::kAutoPreviewNone;  // choosing an effect plays nothing
  EffectsWindow& effects = fixture.frame.effectsWindow();
  effects.show(true);
  effects.fxProperties().show(true);
  TextPage& page = fixture.frame.textPage();
  const auto effectField = [&](const char* effect, int id) {
    return [&effects, effect, id] {
      effects.tree().selectItem(effects.tree().findEffect(effect));
      test::pumpEvents();
      return findDialogItem(effects.fxProperties().window(), id);
    };
  };
  const auto pageField = [](EditField& field) { return [&field] { return field.window(); }; };
  const struct {
    const char* kind;
    std::function<wxWindow*()> field;
    const char* typed;
  } cases[] = {
      {"Drop Shadow's X Offset: signed whole numbers", effectField("Drop Shadow", 6001), "-20"},
      {"a speed in seconds: decimals", effectField("Ball", 6001), "1.5"},
      {"the Text page's tracking: signed whole numbers", pageField(page.trackingField()), "-20"},
      {"the Text page's Scale X: digits", pageField(page.scaleXField()), "150"},
      {"the Text page's start time: decimals without a sign", pageField(page.startTimeField()), "2.5"},
      {"the Text page's text: anything, on lines", pageField(page.textField()), "Hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* edit = dynamic_cast<wxTextCtrl*>(c.field());
    ASSERT_TRUE(edit && edit->IsEnabled());
    ASSERT_TRUE(test::focusWindow(edit));
    edit->ChangeValue("5");
    edit->SetInsertionPointEnd();
    const unsigned beeps = messageBeepCount();
    const auto press = [edit](int key, bool control) {
      ASSERT_TRUE(test::gtk::pressKey(edit, key, false, control));
      test::settleInput();
    };
    const auto pasted = [&] {
      press('v', true);
      return test::pumpUntil([&] { return fromWxString(edit->GetValue()) == c.typed; });
    };
    press('a', true);
    for (const char* key = c.typed; *key; ++key) press(*key, false);
    EXPECT_EQ(fromWxString(edit->GetValue()), c.typed);
    // Copied, typed over, and pasted over what was typed.
    press('a', true);
    press('c', true);
    press('9', false);
    EXPECT_EQ(fromWxString(edit->GetValue()), "9");
    press('a', true);
    EXPECT_TRUE(pasted()) << fromWxString(edit->GetValue());
    // Cut, and pasted back.
    press('a', true);
    press('x', true);
    EXPECT_EQ(fromWxString(edit->GetValue()), "");
    EXPECT_TRUE(pasted()) << fromWxString(edit->GetValue());
    EXPECT_EQ(messageBeepCount(), beeps);
  }
  for (const test::ShownMessage& message : answers.messages)
    ADD_FAILURE() << message.caption << ": " << message.text;
}

// Every edit that takes a sign stores what is typed into it, the minus included, whether
// it is typed over a selected negative or positive number or after a minus already there:
// a key is judged against the text it leaves. Real keys, Tab to leave each field, Ctrl+S.
TEST(MainFrameTest, WhatIsTypedIntoASignedEditIsWhatIsStored) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  const fs::path folder = test::scratchFolder();
  const fs::path file = folder / "signed.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(file.string())));
  fixture.addText("Signed");
  TextPage& text = fixture.frame.textPage();
  DocumentPage& document = fixture.frame.documentPage();
  ASSERT_TRUE(text.alignToDocument().isChecked());  // which locks X and Y
  ASSERT_TRUE(test::gtk::clickButton(text.alignToDocument().window()));
  test::settleInput();
  EffectsWindow& effects = fixture.frame.effectsWindow();
  effects.show(true);
  effects.fxProperties().show(true);
  effects.tree().selectItem(effects.tree().findEffect("Drop Shadow"));
  test::pumpEvents();
  TextDocument& stored = fixture.frame.document();
  const auto effectText = [&stored] { return stored.item(0)->effect()->textFxText(); };
  const auto fxField = [&effects](int id) {
    return [&effects, id] { return findDialogItem(effects.fxProperties().window(), id); };
  };
  const auto pageField = [](EditField& field) { return [&field] { return field.window(); }; };
  const struct {
    const char* name;
    int tab;  // the main window's page that shows it; -1: FX Properties
    std::function<wxWindow*()> field;
    std::function<std::string()> storedText;
  } fields[] = {
      {"X", 0, pageField(text.xField()), [&] { return std::to_string(stored.item(0)->x()); }},
      {"Y", 0, pageField(text.yField()), [&] { return std::to_string(stored.item(0)->y()); }},
      {"tracking", 0, pageField(text.trackingField()),
       [&] { return std::to_string(stored.item(0)->tracking()); }},
      {"leading", 0, pageField(text.leadingField()),
       [&] { return std::to_string(stored.item(0)->leading()); }},
      {"rotation", 0, pageField(text.rotationField()),
       [&] { return std::to_string(static_cast<int>(stored.item(0)->skew0())); }},
      {"picture X", 1, pageField(document.imageXField()),
       [&] { return std::to_string(stored.backgroundImageX()); }},
      {"picture Y", 1, pageField(document.imageYField()),
       [&] { return std::to_string(stored.backgroundImageY()); }},
      {"Drop Shadow's X Offset", -1, fxField(6001),
       [&] {
         const std::string fx = effectText();
         const size_t at = fx.find("shadow_x=\"");
         return at == std::string::npos ? fx : fx.substr(at + 10, fx.find('"', at + 10) - at - 10);
       }},
  };
  const struct {
    const char* how;
    const char* shown;
    bool selectAll;  // else the caret goes right after the first character
    const char* typed;
    const char* result;
  } states[] = {
      {"over a selected negative", "-3", true, "-4", "-4"},
      {"over a selected positive", "3", true, "-4", "-4"},
      {"after a minus", "-3", false, "1", "-13"},
  };
  // The picture's place can be typed once a background picture is used (a file that
  // exists: a missing one is switched off when the project is saved).
  fixture.frame.tabs().selectPage(1);
  test::settleInput();
  ASSERT_TRUE(test::gtk::clickButton(document.imageUse().window()));
  const fs::path picture = folder / "signed.png";
  writeText(picture, "picture");
  answers.paths.push_back(picture);
  ASSERT_TRUE(test::gtk::clickButton(document.browse().window()));
  test::settleInput();
  ASSERT_EQ(answers.fileDialogs, 1);
  for (const auto& state : states) {
    SCOPED_TRACE(state.how);
    for (const auto& f : fields) {
      SCOPED_TRACE(f.name);
      if (f.tab >= 0) fixture.frame.tabs().selectPage(f.tab);
      auto* edit = dynamic_cast<wxTextCtrl*>(f.field());
      ASSERT_TRUE(edit && edit->IsEnabled());
      ASSERT_TRUE(test::focusWindow(edit));
      edit->ChangeValue(state.shown);
      const auto press = [edit](int key, bool control = false) {
        ASSERT_TRUE(test::gtk::pressKey(edit, key, false, control));
        test::pumpEvents();
      };
      if (state.selectAll) {
        press('a', true);
      } else {
        press(WXK_HOME);
        press(WXK_RIGHT);
      }
      for (const char* key = state.typed; *key; ++key) press(*key);
      EXPECT_EQ(fromWxString(edit->GetValue()), state.result);
      press(WXK_TAB);
      test::settleInput();
    }
    // Each save puts a new file in the old one's place.
    const auto inode = [&file] {
      struct stat info {};
      return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const ino_t before = inode();
    ASSERT_TRUE(test::gtk::pressKey(fixture.frame.window(), 's', false, true));
    ASSERT_TRUE(test::pumpUntil([&] { return inode() != before; }));
    for (const auto& f : fields) EXPECT_EQ(f.storedText(), state.result) << f.name;
    EXPECT_NE(fileText(file).find(std::string(" leading=\"") + state.result + "\""), std::string::npos);
  }
  for (const test::ShownMessage& message : answers.messages)
    ADD_FAILURE() << message.caption << ": " << message.text;
}

TEST(MainFrameTest, AcceleratorTableMatchesOnlyItsExactKeys) {
  const AcceleratorTable* table = findAcceleratorTable(128);
  ASSERT_NE(table, nullptr);
  const struct {
    int key;
    bool ctrl, shift, alt;
    int command;
  } cases[] = {
      {'S', true, false, false, MainFrame::kSaveProject},
      {'S', false, true, true, MainFrame::kSaveProjectAs},
      {'S', true, true, false, 0},
      {'P', true, true, false, MainFrame::kPreviewText},
      {'p', true, false, false, MainFrame::kPreviewAll},
      {WXK_INSERT, false, true, false, MainFrame::kPaste},
      {'A', true, false, false, 0},
      {'Z', true, false, false, 57643},
      {'E', false, false, false, 0},
  };
  for (const auto& c : cases) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = c.key;
    event.m_controlDown = c.ctrl;
    event.m_shiftDown = c.shift;
    event.m_altDown = c.alt;
    EXPECT_EQ(findAccelerator(*table, event), c.command) << c.key;
  }
}

TEST(MainFrameTest, EnlargingGrowsTheTabsAndTextPageButNeverBelowTheDesignedSize) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  wxWindow* window = fixture.frame.window();
  wxWindow* tabs = fixture.frame.tabs().window();
  wxWindow* page = fixture.frame.textPage().window();
  // The designed size is the least the window takes. It may start larger: the default size
  // is wider than the layout a narrow desktop font makes.
  const wxSize designed = window->GetMinSize() - (window->GetSize() - window->GetClientSize());
  window->SetMinSize(wxDefaultSize);  // the check below tries a smaller size too
  fixture.frame.onSize(static_cast<unsigned>(designed.x), static_cast<unsigned>(designed.y));
  test::pumpEvents();
  const wxSize tabSize = tabs->GetSize(), pageSize = page->GetSize();
  const struct {
    int dx, dy;
    int grownX, grownY;
  } cases[] = {{60, 40, 60, 40}, {-50, 30, 0, 30}, {-80, -90, 0, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    fixture.frame.onSize(static_cast<unsigned>(designed.x + c.dx), static_cast<unsigned>(designed.y + c.dy));
    test::pumpEvents();
    EXPECT_EQ(tabs->GetSize(), wxSize(tabSize.x + c.grownX, tabSize.y + c.grownY));
    EXPECT_EQ(page->GetSize().x, pageSize.x + c.grownX);
  }
  test::keepScreenshot(window, "main-window");
}

// A temporary folder of this test program's own: the other test programs close main
// windows at the same time, and each takes the preview movie out of the shared folder.
struct OwnTempSubfolder {
  OwnTempSubfolder() {
    const std::string name = "_quillora-mainframetest-" + std::to_string(getpid());
    EXPECT_TRUE(createTempSubfolder(name.c_str()));
  }
  ~OwnTempSubfolder() {
    std::error_code ignored;
    fs::remove_all(tempSubfolder().c_str(), ignored);
    resetTempSubfolder();
  }
  OwnTempSubfolder(const OwnTempSubfolder&) = delete;
  OwnTempSubfolder& operator=(const OwnTempSubfolder&) = delete;
};

TEST(MainFrameTest, ClosingStoresTheLayoutAndDeletesThePreviewMovie) {
  QUILLORA_NEEDS_UI();
  const OwnTempSubfolder folder;
  PathString preview;
  {
    MainWindowFixture fixture;
    SystemAnswers answers;
    fixture.frame.setPosition(120, 90);
    fixture.frame.effectsWindow().setPosition(800, 70);
    fixture.frame.effectsWindow().fxProperties().hide();
    test::pumpEvents();
    preview = fixture.frame.previewPath();
    fixture.addText("Previewed");
    ASSERT_TRUE(fixture.frame.document().exportSwf(preview, -1, 0));
    fixture.command(MainFrame::kExit);  // No
    ASSERT_EQ(fixture.quits, 1);
    const Preferences& stored = preferences();
    int x = 0, y = 0, width = 0, height = 0;
    fixture.frame.getPosition(x, y);
    fixture.frame.getSize(width, height);
    EXPECT_EQ(stored.mainWindowX, x);
    EXPECT_EQ(stored.mainWindowY, y);
    EXPECT_EQ(stored.mainWindowWidth, width);
    EXPECT_EQ(stored.mainWindowHeight, height);
    fixture.frame.effectsWindow().getPosition(x, y);
    EXPECT_EQ(stored.effectsWindowX, x);
    EXPECT_EQ(stored.effectsWindowY, y);
    EXPECT_TRUE(stored.effectsWindowVisible);
    EXPECT_FALSE(stored.fxPropertiesWindowVisible);
    EXPECT_TRUE(fs::exists(preview.str()));
  }
  EXPECT_FALSE(fs::exists(preview.str()));
}

}  // namespace

TEST(MainFrameTest, AProjectNamedInAnyLanguageShowsAndPublishesItsNamesAsTyped) {
  QUILLORA_NEEDS_UI();
  MainWindowFixture fixture;
  SystemAnswers answers;
  // "Büro", "Café" and "Naïve" as the file system names them, in UTF-8.
  const std::string naive = "Na\xC3\xAFve";
  // Outside the test's scratch folder, which the screenshot below empties.
  const fs::path root = fs::temp_directory_path() / ("quillora-names-" + std::to_string(::getpid()));
  const fs::path folder = root / "B\xC3\xBCro";
  fs::remove_all(root);
  fs::create_directories(folder);
  const fs::path project = folder / "Caf\xC3\xA9.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(project.string())));
  fixture.command(MainFrame::kNewProject);
  fixture.frame.openCommandLineProject(PathString(project.string()));
  EXPECT_EQ(wxStringToUtf8(fixture.frame.window()->GetLabel()), "Quillora: " + project.string());

  PublishSettings& settings = fixture.frame.publishSettings();
  settings.setOutputFolder(PathString(folder.string()));
  settings.setUseDefaultNames(true);
  std::string shownFolder, shownName;
  ModalHook::setDialogAnswer([&](Dialog& dialog) {
    auto* publish = dynamic_cast<PublishSettingsDialog*>(&dialog);
    if (!publish) {
      dialog.endDialog(IDCANCEL);
      return;
    }
    test::pumpEvents();
    Dialog& formats = publish->formatsPage();
    auto edit = [&](int id) { return dynamic_cast<wxTextCtrl*>(formats.window()->FindWindow(toWxId(id))); };
    auto tick = [&](int id, bool on) {
      auto* box = dynamic_cast<wxCheckBox*>(formats.window()->FindWindow(toWxId(id)));
      box->SetValue(on);
      wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
      event.SetEventObject(box);
      box->ProcessWindowEvent(event);
    };
    shownFolder = wxStringToUtf8(formats.window()->FindWindow(toWxId(1092))->GetLabel());
    shownName = wxStringToUtf8(edit(1083)->GetValue());
    tick(1179, false);
    tick(1082, true);
    tick(1084, true);
    edit(1083)->ChangeValue(wxString::FromUTF8(naive + ".swf"));
    edit(1085)->ChangeValue(wxString::FromUTF8(naive + ".html"));
    test::pumpUntil([&dialog] { return dialog.window()->IsShownOnScreen(); });
    test::keepScreenshot(dialog.window(), "publish-names-as-typed");
    sendCommand(dialog.window(), PublishSettingsDialog::kPublishId, BN_CLICKED,
                dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kPublishId)));
    sendCommand(dialog.window(), PublishSettingsDialog::kOkId, BN_CLICKED,
                dialog.window()->FindWindow(toWxId(PublishSettingsDialog::kOkId)));
  });
  fixture.command(MainFrame::kPublishSettings);
  ModalHook::setDialogAnswer({});

  EXPECT_EQ(shownFolder, folder.string());
  EXPECT_EQ(shownName, "Caf\xC3\xA9.swf");
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_EQ(answers.messages[0].utf8Text, "Publishing has completed.\nWritten in the folder " +
                                              folder.string() + ": " + naive + ".swf and " + naive +
                                              ".html.");
  EXPECT_TRUE(fs::is_regular_file(folder / (naive + ".swf")));
  EXPECT_TRUE(fs::is_regular_file(folder / (naive + ".html")));
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_TRUE(isValidUtf8(entry.path().filename().string())) << entry.path();
  fs::remove_all(root);
}
