// The Publish command's driver on real files: questions, skipped formats, failures and
// the temporary movie.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EffectRegistry.h"
#include "engine/PublishMovieWriter.h"
#include "engine/TextDocument.h"
#include "engine/TextItem.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxText.h"
#include "publish/ProjectorStub.h"
#include "publish/PublishSettings.h"
#include "publish/Publisher.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"
#include "swf/PrivateTempFolder.h"
#include "tests/foundation/WxTestApp.h"
#include "tests/publish/PublishTestSupport.h"
#include "tests/publish/SampleProject.h"

using namespace quillora;
using namespace quillora::test;

namespace {

// Stands in for the program's SWF export.
struct MovieSource {
  // kWrite leaves a real movie and reports success. kFailAfterWriting leaves the same movie but
  // reports failure, so a run has a finished file to get rid of. kWriteNoMovie reports success for
  // a file that is plain text, so the failure only shows up later, in the format that reads the
  // movie.
  enum Mode { kWrite, kFailAfterWriting, kWriteNoMovie };
  Mode mode = kWrite;
  // One entry per export asked for, added before the mode decides the outcome, so failed exports
  // are listed too. A nonzero minimumStage adds " (minimum)" to the path, which RunsOnRealFiles
  // searches for, and an empty list proves that no export was started.
  std::vector<std::string> written;

  // Static, because setSwfWriter takes a plain function and a pointer that comes back as user. The
  // pointer must be a MovieSource that lives until publish returns.
  static bool write(const PathString& path, int minimumStage, void* user) {
    auto* self = static_cast<MovieSource*>(user);
    self->written.push_back(path.str() + (minimumStage ? " (minimum)" : ""));
    if (self->mode == kWriteNoMovie) {
      // Returning true here is the point of the mode: the caller is told the export worked and
      // goes on to use a file without a movie header.
      writeText(path.str(), "not a movie");
      return true;
    }
    // writeSmallMovie returns the offset of the first tag, so 0 can only mean failure. A real
    // movie has its header in front of the tags.
    if (writeSmallMovie(path.str(), 6) == 0) return false;
    return self->mode == kWrite;
  }
};

// Answers the boxes: message boxes with OK (recorded), the replace question with the
// given result (recorded as "ask <file>").
class Answers {
 public:
  // Both hooks are set for the whole process and their lambdas hold this object's address. Create
  // one before publish is called and keep it in place until the run is over. The destructor clears
  // the hooks instead of restoring earlier ones, so two of these must not overlap.
  explicit Answers(int replaceAnswer) {
    ModalHook::setSystemAnswer([this](wxDialog& dialog) {
      // The cast is to a reference, so a system dialog that is not a message box throws
      // std::bad_cast instead of being quietly answered with OK.
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      // The caption becomes part of the entry, which is why the expected texts start with
      // "Publish: ", "Publish Error: " or "QTError: ". A message under the wrong caption fails the
      // comparison.
      seen.push_back(fromWxString(box.GetCaption()) + ": " + fromWxString(box.GetMessage()));
      return wxID_OK;
    });
    ModalHook::setDialogAnswer([this, replaceAnswer](Dialog& dialog) {
      // Each question adds the bare word, without the file it is about: two files in the way give
      // "ask", "ask". Which files were meant has to be checked through what is left in the folder.
      seen.push_back("ask");
      // The same result answers each question of the run. It need not be one of the dialog's
      // buttons: a case passes -99 for a box that was closed without a choice.
      dialog.endDialog(replaceAnswer);
    });
  }
  ~Answers() {
    ModalHook::setSystemAnswer(nullptr);
    ModalHook::setDialogAnswer(nullptr);
  }
  // Questions and messages share one list, so comparing it also checks their order, for example
  // that a refused name is reported before the question about another file.
  std::vector<std::string> seen;
};

// What publishing through the program's own writers needs: the private folder, the
// player programs, the effects, and the sample project read as the program opens it.
struct SampleProjectRun {
  // The order of the members matters. The stubs redirect the data and settings folders before the
  // settings object is constructed. The document outlives the settings, which keep a pointer to it
  // once publishInto has run, because members are destroyed in reverse order.
  PrivateTempFolder temp;
  StubFolder stubs;
  BuiltEffectRegistry registry;
  TextDocument document;
  PublishSettings settings;

  bool ready() {
    // The checks stop at the first failure, so the project is only loaded once the private folder
    // and the effects are there. Callers assert the result before they use the document or the
    // settings.
    return temp.ready() && registry.built() &&
           loadProject(fs::path(QUILLORA_SAMPLE_PROJECTS) / "drop-shadow.qlp", document, settings);
  }
  // Every format goes into the folder as "Intro", the movie from the document.
  void publishInto(const fs::path& folder) {
    // Call this after ready(), since the stage size is read from the loaded document. It can be
    // repeated on the same run, and it leaves the choice of formats alone: the caller has to set
    // that.
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    settings.setMovieWidth(document.width());
    settings.setMovieHeight(document.height());
    // The document is handed over by address and is read when publish asks for the movie, so later
    // changes to it still reach the published file.
    settings.setSwfWriter(&writeMovieCallback, &document);
  }
};

// What chooses each of the five formats.
constexpr void (PublishSettings::*kFormatChoices[])(bool) = {
    &PublishSettings::setPublishSwf, &PublishSettings::setPublishHtml, &PublishSettings::setPublishMac,
    &PublishSettings::setPublishWin, &PublishSettings::setPublishQuickTime};

// The caption and the colon come from how Answers records a box. The constant is also used as a
// prefix, to tell from an expected text whether the run should have succeeded.
const std::string kCompleted = "Publish: Publishing has completed.";
// Which files a run wrote, and where.
std::string writtenIn(const fs::path& folder, const std::string& files) {
  // The caller passes the names already joined as the message joins them, in the order SWF, HTML,
  // Macintosh, Windows, QuickTime: "Intro.swf, Intro.html and Intro.mov". The lists of files found
  // in the folder are in alphabetical order instead, so the two cannot be built from one another.
  return "Written in the folder " + folder.string() + ": " + files + ".";
}
std::string completed(const fs::path& folder, const std::string& files) {
  return kCompleted + "\n" + writtenIn(folder, files);
}
// A page such a run writes plays the kept movie: the end names what was kept.
const std::string kCompletedKeepingMovie =
    "Publish: Publishing has completed, except for the existing files you kept as they were: the SWF file.";
// It ends without a line break, because a reason may follow: callers add "\n" and the reason, then
// the sentence on what was written.
const std::string kSwfFailed = "Publish Error: An error occurred while trying to publish the SWF file.";
// How a run that did not make every format ends: what it wrote.
const std::string kNothing = "\n\nNothing was published.";
// Why a file of the name was not written: it would leave the output folder.
std::string refusedName(const std::string& name) {
  // The name is repeated exactly as it was set, not as a resolved path: "../x.swf" appears as
  // "../x.swf", and an absolute name appears in full.
  return "The file name \"" + name +
         "\" is refused: a published file's name may not be empty, \".\" or \"..\", nor hold \"/\" or "
         "\"\\\", so that the file stays in the output folder. Please enter another name in Publish "
         "Settings.";
}
// A format made from the SWF file, which failed.
std::string fromFailedMovie(const char* format) {
  // This text has no caption, since it follows another error in the same box. It is expected only
  // where the SWF file was itself asked for and failed. When the movie is made just for a
  // projector or a QuickTime movie, that format reports its own failure and the SWF file is not
  // mentioned.
  return "An error occurred while trying to publish the " + std::string(format) +
         " file.\nIt is made from the SWF file, which could not be written.";
}

}  // namespace

// Each row of the table is one run in an emptied folder. The row's setUp arranges files and
// settings, publish runs with its questions answered, and then the return value, the boxes, the
// files and the row's own check are compared in turn.
TEST(Publisher, RunsOnRealFiles) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  // One set of stubs serves all the rows. A row that removes a player file must write it back in
  // its check, or the rows after it fail for want of it.
  StubFolder stubs;

  struct Case {
    const char* name;
    std::function<void(PublishSettings&, const fs::path& folder)> setUp;
    // The answer given to each question of the run. Rows that expect no "ask" pass kReplace, so a
    // question that should not have come up still shows in the recorded boxes.
    int replaceAnswer;
    // What publish should return, which is not the same as whether files were written. It is true
    // when nothing was selected or when every file was kept, and false after Stop or when one
    // format failed while others were made.
    bool result;
    std::vector<std::string> boxes;
    // All that is in the output folder afterwards, sorted by name. It includes what setUp put
    // there, even a folder that has the name of an output.
    std::vector<std::string> files;
    MovieSource::Mode mode = MovieSource::kWrite;
    // Runs last, after the files have been compared, so it may write to the stubs folder to
    // restore a player file.
    std::function<void(const fs::path& folder)> check = nullptr;
  };
  // Three bytes that do not start with "FWS", so the first bytes of a file tell a kept movie from
  // a new one. The lambdas in the table capture it by reference, so it has to be declared before
  // them and live as long.
  const std::vector<uint8_t> oldMovie = {'o', 'l', 'd'};
  // Each case's root, where a name leading out of its folder would land.
  const fs::path scratch = scratchFolder();
  // The expected messages name this path, while the loop works out its own folder from a new call
  // of scratchFolder(). The texts match only because that call returns the same path within one
  // test.
  const fs::path out = scratch / "out";
  const std::vector<Case> cases = {
      {"nothing selected",
       [](PublishSettings&, const fs::path&) {},
       FileReplaceDialog::kReplace,
       true,
       {"Publish Error: You have not selected any formats to publish."},
       {}},
      {"only FLV",
       [](PublishSettings& s, const fs::path&) { s.publishFlv = true; },
       FileReplaceDialog::kReplace,
       true,
       {kCompleted},
       {}},
      {"deleted folder",
       [](PublishSettings& s, const fs::path& folder) {
         // This replaces the output folder the loop has already set. Nothing creates "gone", so
         // the run has to stop at the missing folder, and the real one stays empty.
         s.setPublishSwf(true);
         s.setOutputFolder(PathString((folder / "gone").string()));
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: The output location does not exist. Please choose a valid location to output the "
        "files "
        "to."},
       {}},
      {"Windows projector only",
       [](PublishSettings& s, const fs::path&) { s.setPublishWin(true); },
       FileReplaceDialog::kReplace,
       true,
       {completed(out, "Intro.exe")},
       {"Intro.exe"}},
      {"existing SWF kept with Don't Replace",
       [&](PublishSettings& s, const fs::path& folder) {
         writeFile(folder / "Intro.swf", oldMovie);
         // The time is set back five hours and the check wants it older than four. A file that was
         // rewritten would be seconds old, so even a rewrite with identical bytes is caught, with
         // an hour to spare.
         fs::last_write_time(folder / "Intro.swf", fs::file_time_type::clock::now() - std::chrono::hours(5));
         s.setPublishSwf(true);
         s.setPublishWin(true);
       },
       FileReplaceDialog::kDontReplace,
       true,
       {"ask", kCompletedKeepingMovie + "\n" + writtenIn(out, "Intro.exe")},
       {"Intro.exe", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) {
         EXPECT_EQ(readFileBytes(folder / "Intro.swf"), oldMovie);
         EXPECT_LT(fs::last_write_time(folder / "Intro.swf"),
                   fs::file_time_type::clock::now() - std::chrono::hours(4));
         // The projector carries a fresh movie, not the kept one.
         const std::string exe = textOf(folder / "Intro.exe");
         // The Windows stub is five bytes long, so the three characters at offset 5 are the start
         // of the movie appended to it. With the kept file they would be "old" instead of "FWS".
         EXPECT_EQ(exe.substr(StubFolder::stub(kWindowsPlayer).size(), 3), "FWS");
       }},
      {"existing SWF kept, the page written",
       [&](PublishSettings& s, const fs::path& folder) {
         writeFile(folder / "Intro.swf", oldMovie);
         s.setPublishSwf(true);
         s.setPublishHtml(true);
       },
       FileReplaceDialog::kDontReplace,
       true,
       {"ask", kCompletedKeepingMovie + "\n" + writtenIn(out, "Intro.html")},
       {"Intro.html", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) {
         EXPECT_EQ(readFileBytes(folder / "Intro.swf"), oldMovie);
         // The page is written although the movie was kept, and it still has to refer to the movie
         // by its file name.
         EXPECT_NE(textOf(folder / "Intro.html").find("Intro.swf"), std::string::npos);
       }},
      // Nothing is written, and the run does not say it completed.
      {"every existing file kept",
       [&](PublishSettings& s, const fs::path& folder) {
         // Two files are in the way, so two questions are expected. Both answers keep the file,
         // which leaves nothing to write, and yet the run counts as successful.
         writeFile(folder / "Intro.swf", oldMovie);
         writeFile(folder / "Intro.html", oldMovie);
         s.setPublishSwf(true);
         s.setPublishHtml(true);
       },
       FileReplaceDialog::kDontReplace,
       true,
       {"ask", "ask", "Publish: Nothing was published: every existing file was kept."},
       {"Intro.html", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) {
         EXPECT_EQ(readFileBytes(folder / "Intro.swf"), oldMovie);
         EXPECT_EQ(readFileBytes(folder / "Intro.html"), oldMovie);
       }},
      {"existing SWF kept when the box is closed",
       [&](PublishSettings& s, const fs::path& folder) {
         writeFile(folder / "Intro.swf", oldMovie);
         s.setPublishSwf(true);
         s.setPublishWin(true);
       },
       -99,
       true,
       {"ask", kCompletedKeepingMovie + "\n" + writtenIn(out, "Intro.exe")},
       {"Intro.exe", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) { EXPECT_EQ(readFileBytes(folder / "Intro.swf"), oldMovie); }},
      {"Replace",
       [&](PublishSettings& s, const fs::path& folder) {
         writeFile(folder / "Intro.swf", oldMovie);
         s.setPublishSwf(true);
       },
       FileReplaceDialog::kReplace,
       true,
       {"ask", completed(out, "Intro.swf")},
       {"Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) { EXPECT_EQ(textOf(folder / "Intro.swf").substr(0, 3), "FWS"); }},
      {"Stop",
       [&](PublishSettings& s, const fs::path& folder) {
         // Only the page exists, so the question is about the second of the three formats. That
         // neither Intro.swf nor Intro.exe appears shows that the questions are asked before
         // anything is written.
         writeFile(folder / "Intro.html", oldMovie);
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishWin(true);
       },
       FileReplaceDialog::kStop,
       false,
       {"ask"},
       {"Intro.html"}},
      // A format that fails does not stop the ones after it.
      {"missing Macintosh stub",
       [&](PublishSettings& s, const fs::path&) {
         // Removing one stub makes a format in the middle of the run fail. The Windows projector
         // and the QuickTime movie come after it and must still be made, while the return value is
         // false.
         fs::remove(stubs.stubPath(kMacPlayerDataFork));
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishMac(true);
         s.setPublishWin(true);
         s.setPublishQuickTime(true);
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: Unable to make the projector: the player file mac-projector.data is missing from the "
        "folder " +
        stubs.folder().string() + ".\n\n" + writtenIn(out, "Intro.swf, Intro.html, Intro.exe and Intro.mov")},
       {"Intro.exe", "Intro.html", "Intro.mov", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path&) {
         // Nothing may be left in the private temporary folder, not even after a projector has
         // failed part of the way through a run.
         EXPECT_TRUE(fs::is_empty(tempSubfolder().str()));
         writeFile(stubs.stubPath(kMacPlayerDataFork), StubFolder::stub(kMacPlayerDataFork));
       }},
      {"missing Windows player",
       [&](PublishSettings& s, const fs::path&) {
         fs::remove(stubs.stubPath(kWindowsPlayer));
         s.setPublishWin(true);
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: Unable to make the projector: the player file windows-projector.exe is missing from "
        "the folder " +
        stubs.folder().string() + "." + kNothing},
       {},
       MovieSource::kWrite,
       [&](const fs::path&) { writeFile(stubs.stubPath(kWindowsPlayer), StubFolder::stub(kWindowsPlayer)); }},
      // The QuickTime movie does not need the projector: it is made, and the end says so.
      {"missing Windows player, QuickTime ticked",
       [&](PublishSettings& s, const fs::path&) {
         // The projector fails first and the QuickTime movie is made after it, so one message has
         // to carry both the error and the list of what was written.
         fs::remove(stubs.stubPath(kWindowsPlayer));
         s.setPublishWin(true);
         s.setPublishQuickTime(true);
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: Unable to make the projector: the player file windows-projector.exe is missing from "
        "the folder " +
        stubs.folder().string() + ".\n\n" + writtenIn(out, "Intro.mov")},
       {"Intro.mov"},
       MovieSource::kWrite,
       [&](const fs::path&) { writeFile(stubs.stubPath(kWindowsPlayer), StubFolder::stub(kWindowsPlayer)); }},
      // The files kept are named apart from those written.
      {"existing SWF kept, Windows player missing",
       [&](PublishSettings& s, const fs::path& folder) {
         // Three outcomes meet in one run: the movie is kept, the page is written and the
         // projector fails. The final message must put each file under the right one.
         writeFile(folder / "Intro.swf", oldMovie);
         fs::remove(stubs.stubPath(kWindowsPlayer));
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishWin(true);
       },
       FileReplaceDialog::kDontReplace,
       false,
       {"ask",
        "Publish Error: Unable to make the projector: the player file windows-projector.exe is missing from "
        "the folder " +
            stubs.folder().string() + ".\n\n" + writtenIn(out, "Intro.html") +
            " The existing files you kept stay as they were: the SWF file."},
       {"Intro.html", "Intro.swf"},
       MovieSource::kWrite,
       [&](const fs::path& folder) {
         EXPECT_EQ(readFileBytes(folder / "Intro.swf"), oldMovie);
         writeFile(stubs.stubPath(kWindowsPlayer), StubFolder::stub(kWindowsPlayer));
       }},
      // The page only names the movie and is written; what is made from the movie is not.
      {"SWF blocked by a folder",
       [](PublishSettings& s, const fs::path& folder) {
         // The folder counts as something in the way, so the question is asked. The answer is
         // Replace, but a folder is not replaced by a file: the SWF file fails, and with it the
         // two formats built from it.
         fs::create_directory(folder / "Intro.swf");
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishMac(true);
         s.setPublishQuickTime(true);
       },
       FileReplaceDialog::kReplace,
       false,
       {"ask", kSwfFailed + "\nA folder has the file's name.\n\n" + fromFailedMovie("Macintosh Projector") +
                   "\n\n" + fromFailedMovie("QuickTime Movie") + "\n\n" + writtenIn(out, "Intro.html")},
       {"Intro.html", "Intro.swf"},
       MovieSource::kWrite,
       [](const fs::path& folder) { EXPECT_TRUE(fs::is_directory(folder / "Intro.swf")); }},
      // The movie the user did not ask for fails as the format it was for.
      {"failed export for a projector",
       [](PublishSettings& s, const fs::path&) {
         // No SWF file was asked for, so the export serves only these two formats. Each reports
         // the failure under its own name, and the movie left by the failed export must not turn
         // up in the output folder.
         s.setPublishWin(true);
         s.setPublishQuickTime(true);
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the Windows Projector file.\n\nAn error "
        "occurred while trying to publish the QuickTime Movie file." +
        kNothing},
       {},
       MovieSource::kFailAfterWriting},
      {"failed export for QuickTime",
       [](PublishSettings& s, const fs::path&) { s.setPublishQuickTime(true); },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the QuickTime Movie file." + kNothing},
       {},
       MovieSource::kFailAfterWriting},
      {"QuickTime fails",
       [](PublishSettings& s, const fs::path&) { s.setPublishQuickTime(true); },
       FileReplaceDialog::kReplace,
       false,
       {"QTError: Failed to create file",
        "Publish Error: An error occurred while trying to publish the QuickTime Movie file." + kNothing},
       {},
       MovieSource::kWriteNoMovie},
      {"every format",
       [](PublishSettings& s, const fs::path&) {
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishMac(true);
         s.setPublishWin(true);
         s.setPublishQuickTime(true);
       },
       FileReplaceDialog::kReplace,
       true,
       {completed(out, "Intro.swf, Intro.html, Intro.hqx, Intro.exe and Intro.mov")},
       {"Intro.exe", "Intro.hqx", "Intro.html", "Intro.mov", "Intro.swf"},
       MovieSource::kWrite,
       [](const fs::path& folder) {
         EXPECT_NE(textOf(folder / "Intro.html").find("Intro.swf"), std::string::npos);
       }},
      // A project from elsewhere may name any path: each format says which name it refused.
      {"a SWF name leading out of the folder",
       [](PublishSettings& s, const fs::path&) {
         // From the folder "out" this name leads to x.swf in the scratch folder. The row checks
         // that place itself, and the loop's check of the root covers it as well.
         s.setPublishSwf(true);
         s.setSwfFileName("../x.swf");
       },
       FileReplaceDialog::kReplace,
       false,
       {kSwfFailed + "\n" + refusedName("../x.swf") + kNothing},
       {},
       MovieSource::kWrite,
       [](const fs::path& folder) { EXPECT_FALSE(fs::exists(folder.parent_path() / "x.swf")); }},
      {"an HTML name leading out of the folder",
       [](PublishSettings& s, const fs::path&) {
         s.setPublishHtml(true);
         s.setHtmlFileName("../x.html");
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the HTML file.\n" +
        refusedName("../x.html") + kNothing},
       {}},
      {"absolute projector and QuickTime names",
       [](PublishSettings& s, const fs::path& folder) {
         s.setPublishMac(true);
         s.setPublishWin(true);
         s.setPublishQuickTime(true);
         // Absolute paths that lead to the scratch folder, beside "out", where the loop's check of
         // the root would find a file written under either name.
         s.setHqxFileName((folder.parent_path() / "x.hqx").string());
         s.setExeFileName((folder.parent_path() / "x.exe").string());
         s.setMovFileName("/x.mov");
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the Macintosh Projector file.\n" +
        refusedName((scratch / "x.hqx").string()) +
        "\n\nAn error occurred while trying to publish the Windows Projector file.\n" +
        refusedName((scratch / "x.exe").string()) +
        "\n\nAn error occurred while trying to publish the QuickTime Movie file.\n" + refusedName("/x.mov") +
        kNothing},
       {}},
      // The movie the formats are made from is named after the SWF file.
      {"a SWF name leading out, a projector asked for",
       [](PublishSettings& s, const fs::path&) {
         // The SWF file is not asked for here, yet its name still counts, because the movie for
         // the projector takes it. The refusal is reported under the projector and quotes the SWF
         // name.
         s.setPublishWin(true);
         s.setSwfFileName("../x.swf");
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the Windows Projector file.\n" +
        refusedName("../x.swf") + kNothing},
       {}},
      // The page embeds the movie, and the projector is made from it: neither is made under
      // a movie name that is refused. Nothing is asked about the page that is there.
      {"a SWF name leading out, the page and a projector asked for",
       [&](PublishSettings& s, const fs::path& folder) {
         // A page is already there and the answer would be Replace, so without the refusal it
         // would be asked about and overwritten. The recorded boxes must hold no "ask", and the
         // page must keep its old bytes.
         writeFile(folder / "Intro.html", oldMovie);
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setPublishWin(true);
         s.setSwfFileName("../x.swf");
       },
       FileReplaceDialog::kReplace,
       false,
       {kSwfFailed + "\n" + refusedName("../x.swf") +
        "\n\nAn error occurred while trying to publish the HTML file.\n" + refusedName("../x.swf") + "\n\n" +
        fromFailedMovie("Windows Projector") + kNothing},
       {"Intro.html"},
       MovieSource::kWrite,
       [&](const fs::path& folder) { EXPECT_EQ(readFileBytes(folder / "Intro.html"), oldMovie); }},
      // A refused name is said before any question; the end does not say it again.
      {"an HTML name leading out, the movie's file there",
       [&](PublishSettings& s, const fs::path& folder) {
         // The run gives three boxes: the refused page name, the question about the movie, and an
         // end that lists only what was written. The movie is replaced, but the result is still
         // false and the end does not say that publishing has completed.
         writeFile(folder / "Intro.swf", oldMovie);
         s.setPublishSwf(true);
         s.setPublishHtml(true);
         s.setHtmlFileName("../x.html");
       },
       FileReplaceDialog::kReplace,
       false,
       {"Publish Error: An error occurred while trying to publish the HTML file.\n" +
            refusedName("../x.html"),
        "ask", "Publish: " + writtenIn(out, "Intro.swf")},
       {"Intro.swf"},
       MovieSource::kWrite,
       [](const fs::path& folder) { EXPECT_EQ(textOf(folder / "Intro.swf").substr(0, 3), "FWS"); }},
  };
  for (const Case& c : cases) {
    // The call empties the scratch folder, so no file of the row before can be mistaken for output
    // of this one.
    const fs::path root = scratchFolder();
    const fs::path folder = root / "out";
    fs::create_directories(folder);
    PublishSettings settings;
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    MovieSource source;
    source.mode = c.mode;
    settings.setSwfWriter(&MovieSource::write, &source);
    // It runs after the common settings so that a row can override them, such as the output folder
    // or a file name, and before Answers exists, so it must not open a dialog.
    c.setUp(settings, folder);
    Answers answers(c.replaceAnswer);
    Publisher publisher;
    EXPECT_EQ(publisher.publish(settings, nullptr), c.result) << c.name;
    EXPECT_EQ(answers.seen, c.boxes) << c.name;
    EXPECT_EQ(filesIn(folder), c.files) << c.name;
    // The output folder must be the only entry beside which nothing else appears. This catches any
    // row whose file name led one level up.
    EXPECT_EQ(filesIn(root), std::vector<std::string>{"out"}) << c.name;
    if (c.check) c.check(folder);
    // Every movie asked for was a full-stage one.
    for (const std::string& written : source.written)
      EXPECT_EQ(written.find("(minimum)"), std::string::npos) << c.name;
  }
}

// Without an output folder the run stops before anything is written, and says why: a
// folder that does not exist (143) is not the same as none chosen, and where the defaults
// chose none because the home folder is every user's, the message names it.
TEST(Publisher, WithoutAnOutputFolderSaysWhy) {
  // Four homes are compared: shared or private, with or without a desktop folder, and with a
  // project that names no folder, a missing one, or leaves the default. Each combination has its
  // own message, and in none of them may the movie be exported.
  QUILLORA_NEEDS_UI();
  const std::string chooseOne = "Please choose a folder to output the files to in Publish Settings.";
  struct Case {
    const char* name;
    bool sharedHome;
    bool desktop;
    // The folder a project names instead of the default one; null: the default.
    const char* projectFolder;
    std::string box;  // "{home}" stands for the home folder
  };
  // A null projectFolder keeps the default, "" sets an empty path as a project without a folder
  // does, and "gone" is a path inside the home that is not created. The first two rows share a
  // writable home but differ in the desktop, so only the first may blame the home folder.
  const Case cases[] = {
      {"a home every user may write, no desktop", true, false, nullptr,
       "Publish Error: No output folder is chosen: there is no desktop folder of your own, and the home "
       "folder {home} is one every user may write, where others could replace what is published. " +
           chooseOne},
      // The folder is empty for another reason than the home folder.
      {"a home every user may write, a desktop of one's own, a project naming no folder", true, true, "",
       "Publish Error: No output folder is chosen. " + chooseOne},
      {"a home of one's own, a project naming no folder", false, false, "",
       "Publish Error: No output folder is chosen. " + chooseOne},
      {"a folder that does not exist", false, true, "gone",
       "Publish Error: The output location does not exist. Please choose a valid location to output the "
       "files to."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = scratchFolder() / "home";
    fs::create_directories(home / ".config");
    if (c.desktop) fs::create_directory(home / "Desktop");
    // The mode becomes 01777, as on /tmp: anyone may create files, and the sticky bit limits who
    // may delete them. It is set after .config and Desktop are created, which keep their normal
    // permissions.
    if (c.sharedHome) fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
    ScopedEnvironment environment;
    // The variables must be set before the settings object is constructed and publish is called,
    // so that a default output folder is looked for in this home and not in that of the person
    // running the test.
    environment.set("HOME", home.string());
    environment.set("XDG_CONFIG_HOME", (home / ".config").string());
    PublishSettings settings;
    MovieSource source;
    settings.setSwfWriter(&MovieSource::write, &source);
    settings.setPublishSwf(true);
    // As reading the project's output attribute leaves it.
    if (c.projectFolder)
      settings.outputFolder = *c.projectFolder ? PathString((home / c.projectFolder).string()) : PathString();
    Answers answers(FileReplaceDialog::kReplace);
    Publisher publisher;
    EXPECT_FALSE(publisher.publish(settings, nullptr));
    std::string box = c.box;
    // The table is built before the loop has made the home folder, so the path is filled in here.
    // The 6 is the length of "{home}"; only the first occurrence is replaced, and texts without it
    // stay as they are.
    if (const size_t at = box.find("{home}"); at != std::string::npos) box.replace(at, 6, home.string());
    EXPECT_EQ(answers.seen, std::vector<std::string>{box});
    // The source records a call before it does anything else, so an empty list means that the run
    // stopped before the export was even tried.
    EXPECT_TRUE(source.written.empty());
  }
}

// Runs the program's own writers on the sample project and has other programs read the results: a
// SWF dump, the BinHex decoder and ffprobe. This finds files that are well formed only by the
// writers' own idea of the format.
TEST(Publisher, SampleProjectInEveryFormat) {
  QUILLORA_NEEDS_UI();
  SampleProjectRun run;
  ASSERT_TRUE(run.ready());
  PublishSettings& settings = run.settings;
  const fs::path folder = scratchFolder() / "published";
  fs::create_directories(folder);
  run.publishInto(folder);
  // The table holds pointers to member functions, so each is called through the settings object.
  // All five are switched on whatever the project file had chosen.
  for (auto set : kFormatChoices) (settings.*set)(true);
  Answers answers(FileReplaceDialog::kReplace);
  Publisher publisher;
  EXPECT_TRUE(publisher.publish(settings, nullptr));
  EXPECT_EQ(answers.seen, std::vector<std::string>{completed(
                              folder, "Intro.swf, Intro.html, Intro.hqx, Intro.exe and Intro.mov")});
  EXPECT_EQ(filesIn(folder),
            (std::vector<std::string>{"Intro.exe", "Intro.hqx", "Intro.html", "Intro.mov", "Intro.swf"}));
  for (const char* name : {"Intro.exe", "Intro.hqx", "Intro.html", "Intro.mov", "Intro.swf"})
    keepArtifact(folder / name);

  if (const auto tools = playerTools()) {
    // The order of the redirections matters: errors go to the captured output first, and only then
    // is the normal output thrown away. On failure the message shows the complaints and not the
    // whole dump.
    const ToolResult dump =
        runTool(shellQuoted((*tools / "swf-dump").string()) + " " +
                shellQuoted((folder / "Intro.swf").string()) + " --strict 2>&1 >/dev/null");
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
  }
  // A missing hexbin is recorded as a failure by haveHexbin itself, so this block needs no else.
  // Without the player tools, by contrast, the SWF check above is simply left out.
  if (haveHexbin()) {
    const ToolResult info = hexbinInfo(folder / "Intro.hqx");
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("Intro"), std::string::npos) << info.output;
  }
  if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) {
    ADD_FAILURE() << "ffprobe is not installed: run scripts/setup.sh (package ffmpeg)";
    // Leaving here loses only the QuickTime check, which is the last one. Keep it last, or checks
    // added below would vanish along with ffprobe.
    return;
  }
  const ToolResult probe = runTool("ffprobe -v error -show_streams -of flat " +
                                   shellQuoted((folder / "Intro.mov").string()) + " 2>&1");
  EXPECT_EQ(probe.exitCode, 0) << probe.output;
  // The flat format prints each field as key="value", so the quotes belong to the text looked for.
  // The tag "flsh" marks a Flash track, which shows that the movie was stored as Flash and not as
  // converted video.
  EXPECT_NE(probe.output.find("codec_tag_string=\"flsh\""), std::string::npos) << probe.output;
}

// A format that cannot be written says why, each through its own writer: a folder where
// its file goes (replaced when asked), or a file system that takes no more.
TEST(Publisher, FailuresSayWhy) {
  QUILLORA_NEEDS_UI();
  SampleProjectRun run;
  ASSERT_TRUE(run.ready());

  const std::string folderInPlace = "A folder has the file's name.";
  // What another user's link in a folder every user may write (as /tmp) is refused with.
  const auto foreignLink = [](const fs::path& folder, const char* name) {
    // The id 65534 may have no account on the system; getpwuid then returns null and the message
    // is expected to show the number. The result points to storage that the next lookup may
    // overwrite, so the name is copied into the text at once.
    const passwd* owner = ::getpwuid(65534);
    return (folder / name).string() + " is a link that " + (owner ? owner->pw_name : "65534") +
           " put in a folder every user may write: it is not followed, so that nobody else chooses which "
           "file is replaced. Choose another name or folder.";
  };
  // The table's messages contain this path, so it is fixed before the table is built. The loop
  // empties it by hand instead of asking for the scratch folder again.
  const fs::path folder = scratchFolder() / "out";
  struct Case {
    const char* name;
    void (PublishSettings::*select)(bool);
    // Names the folder or the link put in the output's place. It is also the one entry expected in
    // the output folder afterwards, because neither may be removed or replaced.
    const char* inTheWay;  // the output a folder takes the place of; null: none
    rlim_t limit;          // 0: none
    // The texts leave out the closing sentence that nothing was published. The loop adds it to the
    // last box, which is the summary in each row.
    std::vector<std::string> boxes;
    // Another user's link to a file elsewhere takes the place of the output, in a folder
    // every user may write; nothing is asked about it, and nothing written.
    bool link = false;
  };
  // Not const, because the rows with links are added below only when the test runs as the
  // superuser. Changing the owner of a file needs that.
  std::vector<Case> cases = {
      {"SWF", &PublishSettings::setPublishSwf, "Intro.swf", 0, {"ask", kSwfFailed + "\n" + folderInPlace}},
      {"HTML",
       &PublishSettings::setPublishHtml,
       "Intro.html",
       0,
       {"ask", "Publish Error: An error occurred while trying to publish the HTML file.\n" + folderInPlace}},
      {"Macintosh projector",
       &PublishSettings::setPublishMac,
       "Intro.hqx",
       0,
       {"ask", "Publish Error: An error occurred while trying to publish the Macintosh Projector file.\n" +
                   folderInPlace}},
      {"Windows projector",
       &PublishSettings::setPublishWin,
       "Intro.exe",
       0,
       {"ask", "Publish Error: An error occurred while trying to publish the Windows Projector file.\n" +
                   folderInPlace}},
      {"QuickTime",
       &PublishSettings::setPublishQuickTime,
       "Intro.mov",
       0,
       {"ask", "QTError: Failed to create file",
        "Publish Error: An error occurred while trying to publish the QuickTime Movie file.\n" +
            folderInPlace}},
      {"SWF on a full disk",
       &PublishSettings::setPublishSwf,
       nullptr,
       512,
       {kSwfFailed + "\nThe file is larger than the system allows."}},
      // The movie made for the projector alone fails as the projector.
      {"Windows projector on a full disk",
       &PublishSettings::setPublishWin,
       nullptr,
       512,
       {"Publish Error: An error occurred while trying to publish the Windows Projector file.\nThe file is "
        "larger than the system allows."}},
  };
  if (::geteuid() == 0) {
    // Unlike the rows with a folder in the way, these expect no "ask": the link is refused before
    // any question, so the answer Replace cannot lead to the file it names.
    cases.push_back({"SWF to another user's link",
                     &PublishSettings::setPublishSwf,
                     "Intro.swf",
                     0,
                     {kSwfFailed + "\n" + foreignLink(folder, "Intro.swf")},
                     true});
    cases.push_back({"HTML to another user's link",
                     &PublishSettings::setPublishHtml,
                     "Intro.html",
                     0,
                     {"Publish Error: An error occurred while trying to publish the HTML file.\n" +
                      foreignLink(folder, "Intro.html")},
                     true});
    cases.push_back(
        {"Macintosh projector to another user's link",
         &PublishSettings::setPublishMac,
         "Intro.hqx",
         0,
         {"Publish Error: An error occurred while trying to publish the Macintosh Projector file.\n" +
          foreignLink(folder, "Intro.hqx")},
         true});
    // The file the link names exists: still the link is what stops the projector.
    cases.push_back(
        {"Windows projector to another user's link",
         &PublishSettings::setPublishWin,
         "Intro.exe",
         0,
         {"Publish Error: An error occurred while trying to publish the Windows Projector file.\n" +
          foreignLink(folder, "Intro.exe")},
         true});
    cases.push_back({"QuickTime to another user's link",
                     &PublishSettings::setPublishQuickTime,
                     "Intro.mov",
                     0,
                     {"Publish Error: An error occurred while trying to publish the QuickTime Movie file.\n" +
                      foreignLink(folder, "Intro.mov")},
                     true});
  } else {
    // A printed line and not GTEST_SKIP, which would return from the test and drop the rows that
    // any user can run.
    std::cout << "[ SKIPPED  ] another user's link: only the superuser can give a link away\n";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the parent clears the target file of the links as well. It also gets rid of an
    // output folder whose owner and mode an earlier row changed, so the next one starts with an
    // ordinary folder.
    fs::remove_all(folder.parent_path());
    fs::create_directories(folder);
    const fs::path elsewhere = folder.parent_path() / "important.conf";
    if (c.link) {
      writeText(elsewhere.string(), "kept");
      fs::create_symlink(elsewhere, folder / c.inTheWay);
      // lchown changes the link itself, where chown would follow it and give away the target. The
      // folder then goes to a third user, 4343, so it belongs neither to the person publishing nor
      // to the owner of the link.
      ASSERT_EQ(::lchown((folder / c.inTheWay).c_str(), 65534, 65534), 0);
      ASSERT_EQ(::chown(folder.c_str(), 4343, 4343), 0);
      ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    } else if (c.inTheWay) {
      fs::create_directory(folder / c.inTheWay);
    }
    run.publishInto(folder);
    PublishSettings& settings = run.settings;
    // All rows share one settings object, so the format of the row before, and any the project
    // file chose, must be switched off before the one under test is switched on.
    for (auto set : kFormatChoices) (settings.*set)(false);
    (settings.*c.select)(true);
    Answers answers(FileReplaceDialog::kReplace);
    Publisher publisher;
    bool published = true;
    {
      // The limit applies to the whole process, so it is held only for the duration of publish and
      // lifted at the closing brace, before the checks. The pointer stays null for rows without a
      // limit.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit) limit = std::make_unique<FileSizeLimit>(c.limit);
      published = publisher.publish(settings, nullptr);
    }
    EXPECT_FALSE(published);
    std::vector<std::string> boxes = c.boxes;
    // boxes is a copy because the row is const. In the QuickTime row this extends the summary and
    // leaves the "QTError" box before it as it was.
    boxes.back() += kNothing;
    EXPECT_EQ(answers.seen, boxes);
    EXPECT_EQ(filesIn(folder),
              c.inTheWay ? std::vector<std::string>{c.inTheWay} : std::vector<std::string>{});
    if (c.link) {
      // Both halves are needed: the target must keep its text, which shows the link was not
      // followed, and the link must still be there, which shows it was not replaced by a new file.
      EXPECT_EQ(textOf(elsewhere), "kept");
      EXPECT_TRUE(fs::is_symlink(folder / c.inTheWay));
    }
  }
}

// A projector carries the person's player program, never one another user chose: not
// through settings another user made in a home every user may write, and not from a
// folder or file of another user's, wherever the settings name it. What is refused says
// which player file and why.
TEST(Publisher, PlayerFilesAnotherUserCouldHaveChosenAreNotUsed) {
  QUILLORA_NEEDS_UI();
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  constexpr uid_t kOther = 65534;
  const passwd* other = ::getpwuid(kOther);
  const std::string otherName = other ? other->pw_name : std::to_string(kOther);
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  StubFolder stubs;
  // Fetched once, because a further call would empty the folder and with it the other user's
  // player program, which all the rows need.
  const fs::path root = scratchFolder();
  // The other user's own player program, in a folder of theirs.
  const fs::path theirs = root / "theirs";
  fs::create_directories(theirs);
  // It differs from the person's own stub within the first five bytes, "MZthe" against "MZwin", so
  // the start of the finished projector tells which player was used.
  writeText((theirs / "windows-projector.exe").string(), "MZtheirs");
  // The assertion returns only from this lambda, not from the test: after a failed chown the
  // permissions are left unchanged and the failure is recorded, but the caller goes on.
  const auto giveAway = [](const fs::path& path, fs::perms perms) {
    ASSERT_EQ(::chown(path.c_str(), kOther, kOther), 0) << path;
    fs::permissions(path, perms);
  };
  giveAway(theirs, fs::perms::all);
  giveAway(theirs / "windows-projector.exe", fs::perms::all);
  const auto settingsNaming = [](const fs::path& file, const fs::path& folder) {
    fs::create_directories(file.parent_path());
    writeText(file.string(), "[SOFTWARE/Sablewick/Quillora]\nProjectorStubFolder=" + folder.string() + "\n");
  };
  const auto reason = [&](const fs::path& place) {
    return place.string() + " belongs to another user, " + otherName +
           ": Quillora reads and keeps nothing of yours where someone else can change it.";
  };
  const auto notTaken = [](const fs::path& folder) {
    return "Publish Error: Unable to make the projector: the player file windows-projector.exe is not taken "
           "from the folder " +
           folder.string() + ".\n";
  };
  struct Case {
    const char* name;
    std::function<void(ScopedEnvironment&)> setUp;
    std::vector<std::string> boxes;
  };
  // The order of the rows matters. The last one gives the person's own stub to the other user and
  // nothing takes it back, so a row added after it would find that file refused as well.
  const std::vector<Case> cases = {
      // Their settings are not read: the person's own player folder is used.
      {"another user's settings in a shared home",
       [&](ScopedEnvironment& environment) {
         const fs::path home = root / "home";
         fs::create_directories(home);
         fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
         // The file is written first and then given away level by level, so that the folder, its
         // subfolder and the file all belong to the other user. XDG_DATA_HOME is not changed, so
         // the person's own stubs can still be found.
         settingsNaming(home / ".config/quillora/quillora.conf", theirs);
         for (const fs::path& path :
              {home / ".config", home / ".config/quillora", home / ".config/quillora/quillora.conf"})
           giveAway(path, fs::perms::all);
         environment.set("HOME", home.string());
         environment.set("XDG_CONFIG_HOME", (home / ".config").string());
       },
       {completed(root / "out", "Intro.exe")}},
      {"the person's settings naming another user's folder",
       [&](ScopedEnvironment&) { settingsNaming(stubs.root() / "config/quillora/quillora.conf", theirs); },
       {notTaken(theirs) + reason(theirs) + kNothing}},
      {"another user's player file in the person's folder",
       [&](ScopedEnvironment&) { giveAway(stubs.stubPath(kWindowsPlayer), fs::perms::owner_all); },
       {notTaken(stubs.folder()) + reason(stubs.stubPath(kWindowsPlayer)) + kNothing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = root / "out";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // XDG_CONFIG_HOME points here by default in this test, so settings written by the row before
    // would still be read. Removing a file that does not exist is no error for fs::remove.
    fs::remove(stubs.root() / "config/quillora/quillora.conf");
    ScopedEnvironment environment;
    // Runs before the settings object and the publisher exist, so that they meet the row's
    // environment, settings file and owners from the start.
    c.setUp(environment);
    PublishSettings settings;
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    MovieSource source;
    settings.setSwfWriter(&MovieSource::write, &source);
    settings.setPublishWin(true);
    Answers answers(FileReplaceDialog::kReplace);
    Publisher publisher;
    // The expected result is taken from the expected text: a row whose first box begins with the
    // completion message must succeed, any other must fail and leave the folder empty.
    const bool made = c.boxes.front().starts_with(kCompleted);
    EXPECT_EQ(publisher.publish(settings, nullptr), made);
    EXPECT_EQ(answers.seen, c.boxes);
    if (made) {
      EXPECT_EQ(textOf(folder / "Intro.exe").substr(0, 5), "MZwin");
    } else {
      EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
    }
  }
}

// A project needing more character ids than SWF numbers, with an address longer than its
// action holds, or with an item needing more frames than its sprite holds: the movie is
// refused before the old one is touched, and the message says why.
TEST(Publisher, AMovieSwfCannotHoldSaysWhyAndKeepsTheOldMovie) {
  QUILLORA_NEEDS_UI();
  PrivateTempFolder temp;
  ASSERT_TRUE(temp.ready());
  BuiltEffectRegistry registry;  // new items start with "[None]"
  ASSERT_TRUE(registry.built());
  // Each item is appended, as the position passed is the current count. The assertions return from
  // the lambda alone, so a failed one leaves the document with fewer items than asked for.
  const auto addItems = [](TextDocument& document, int count) {
    for (int i = 0; i < count; ++i) {
      auto item = std::make_unique<TextItem>();
      item->setText("A");
      ASSERT_TRUE(item->font().font.setFaceName("Arial"));
      ASSERT_TRUE(item->font().font.setSize(12));
      document.insertItem(std::move(item), document.itemCount());
    }
  };
  // Worked through for the first row: the font and the text sprite take ids 1 and 2, the first
  // item ends at 6, and 32,764 more at two each end at 6 + 65,528 = 65,534. Item 32,766 would need
  // 65,535 and 65,536, and the second is beyond 16 bits. That is why one item more than fits is
  // added.
  const struct {
    const char* name;
    std::function<void(TextDocument&)> set;
    std::string reason;
  } cases[] = {
      // After the font and the text sprite, the first "[None]" item takes four ids (with the
      // font's letter clip) and every further one two: 32,765 of them end at id 65,534.
      {"too many items", [&](TextDocument& document) { addItems(document, 32766); },
       "The movie needs more than 65,535 characters or depths, more than a SWF movie can hold. Only the "
       "first "
       "32765 text items fit: remove or split text items and try again."},
      {"an end address too long",
       [&](TextDocument& document) {
         addItems(document, 1);
         document.movieSettings().setEndAction(MovieSettings::kGetUrl);
         // The address alone is 70,000 bytes, more than the 65,535 that the 16-bit length of an
         // action can express, so the row does not depend on how many bytes the action adds around
         // it.
         document.movieSettings().setEndUrl(std::string(70000, 'e'));
       },
       "The address of the end action is longer than a SWF movie can hold (65,535 bytes)."},
      // At 12 frames a second the last letters would start after frame 65,535.
      {"an item of 600 letters 10 s apart",
       [&](TextDocument& document) {
         addItems(document, 1);
         document.item(0)->setText(std::string(600, 'A'));
         // A delay of 10,000 ms at 12 frames a second is 120 frames. Letter 547 starts 546 x 120 =
         // 65,520 frames in and still fits, letter 548 starts at 65,640 and does not, so 600
         // letters are well past the limit.
         document.item(0)->effect()->applyDelayMs = 10000;
       },
       "Text item 1 needs more frames than a SWF sprite can hold (65,535): shorten its delays or effects."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    c.set(document);
    const fs::path folder = scratchFolder() / "out";
    fs::create_directories(folder);
    // The old file makes the run ask first, and the answer allows replacing it. That it survives
    // therefore comes from the refusal of the new movie and not from the user's choice.
    writeText(folder / "Intro.swf", "old movie");
    PublishSettings settings;
    settings.setBaseName("Intro");
    settings.setUseDefaultNames(true);
    settings.setOutputFolder(PathString(folder.string()));
    // The program's own writer is used here, not MovieSource, because the limits and their
    // messages come from exporting a real document.
    settings.setSwfWriter(&writeMovieCallback, &document);
    settings.setPublishSwf(true);

    Answers answers(FileReplaceDialog::kReplace);
    Publisher publisher;
    EXPECT_FALSE(publisher.publish(settings, nullptr));
    EXPECT_EQ(answers.seen, (std::vector<std::string>{"ask", kSwfFailed + "\n" + c.reason + kNothing}));
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"Intro.swf"});
    // The text is compared as well as the name, since a file that had been opened for writing and
    // then abandoned would still be listed, but empty or cut short.
    EXPECT_EQ(textOf(folder / "Intro.swf"), "old movie");
  }
}
