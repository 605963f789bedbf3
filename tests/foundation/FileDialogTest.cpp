/*
 * Runs the open, save and folder dialogs without a user, by answering them through ModalHook. One
 * hook, setSystemAnswer, stands in for the user of the toolkit's choosers; the other,
 * setDialogAnswer, presses buttons in the program's own boxes, such as the one that asks about
 * replacing a file. The tests compare what a chooser was opened with and what FileDialog::run
 * makes of the answer. Both hooks stay installed until set to nullptr, and their callbacks refer
 * to objects of the test, so each is cleared before those objects go.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "UiTestSupport.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/FileChooserWindow.h"
#include "foundation/ui/FileDialog.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/FileTypeFilterList.h"
#include "foundation/ui/FolderChooserWindow.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxText.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// What a chooser showed when it was about to be answered. filterIndex is the toolkit's, counted
// from 0; a folder chooser has no filters and records -1.
struct SeenDialog {
  wxString title;
  wxString wildcard;
  wxString folder;
  wxString fileName;
  int filterIndex = -1;
  long style = 0;
  bool folderKind = false;
};

// Answers the toolkit's file and folder dialogs as a user would.
class FileAnswer {
 public:
  // The callback keeps `this`, so the object must stay where it is while installed. `paths` is
  // held by value, since the caller's list is a temporary. With `confirm` false the paths are
  // still handed over, which lets a test show that cancelling discards them.
  FileAnswer(bool confirm, std::vector<wxString> paths, wxWindow* watched = nullptr) {
    ModalHook::setSystemAnswer([this, confirm, paths, watched](wxDialog& dialog) {
      SeenDialog record;
      if (auto* files = dynamic_cast<FileChooserWindow*>(&dialog)) {
        // The toolkit keeps a single file name only without multiple selection.
        const wxString name = files->HasFlag(wxFD_MULTIPLE) ? wxString() : files->GetFilename();
        record = {files->GetMessage(),
                  files->GetWildcard(),
                  files->GetDirectory(),
                  name,
                  files->GetFilterIndex(),
                  files->GetWindowStyle(),
                  false};
        // Comes after the record is taken, so the record holds what the dialog was opened with and
        // not the answer.
        files->answerPaths(paths);
      } else if (auto* folders = dynamic_cast<FolderChooserWindow*>(&dialog)) {
        record = {folders->GetMessage(), {}, folders->GetPath(), {}, -1, folders->GetWindowStyle(), true};
        if (!paths.empty()) folders->answerPath(paths.front());
      }
      seen.push_back(record);
      // Sampled while the dialog is up, the moment at which its owner has to be disabled. Without
      // a watched window it records true.
      watchedEnabled.push_back(watched ? watched->IsEnabled() : true);
      return confirm ? wxID_OK : wxID_CANCEL;
    });
  }
  // A hook left behind would call into a destroyed object at the next dialog.
  ~FileAnswer() { ModalHook::setSystemAnswer(nullptr); }
  std::vector<SeenDialog> seen;
  std::vector<bool> watchedEnabled;
};

}  // namespace

// The same result serves three runs, so each has to overwrite what the one before left: three
// files, then one with no further paths, then a cancelled choice with nothing.
TEST(FileDialog, ChoosingSeveralFiles) {
  QUILLORA_NEEDS_UI();
  FileDialogOptions options;
  options.allowMultipleSelection = true;
  FileDialogResult result;
  {
    FileAnswer answer(true, {"/home/u/a.qlp", "/home/u/b.qlp", "/home/u/c d.qlp"});
    ASSERT_TRUE(FileDialog::makeOpen().run(result, nullptr, options));
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_TRUE(answer.seen[0].style & wxFD_MULTIPLE);
  }
  EXPECT_TRUE(result.success);
  // The count takes in the first path: 1 in `path` and 2 in `morePaths`.
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(result.path, "/home/u/a.qlp");
  EXPECT_EQ(result.morePaths, (std::vector<PathString>{"/home/u/b.qlp", "/home/u/c d.qlp"}));
  {
    FileAnswer answer(true, {"/home/u/only.qlp"});
    ASSERT_TRUE(FileDialog::makeOpen().run(result, nullptr, options));
  }
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(result.path, "/home/u/only.qlp");
  EXPECT_TRUE(result.morePaths.empty());
  {
    FileAnswer answer(false, {"/home/u/ignored.qlp"});
    EXPECT_FALSE(FileDialog::makeOpen().run(result, nullptr, options));
  }
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.count, 0);
  EXPECT_TRUE(result.path.empty());
}

// Each dialog is cancelled at once, as only its opening state matters. The options point to the
// filter lists, which therefore have to outlive the runs.
TEST(FileDialog, WhatTheDialogsAreOpenedWith) {
  QUILLORA_NEEDS_UI();
  FileTypeFilterList projects;
  projects.addExtension("*.qlp", 0);
  projects.addAllFiles(1);
  FileTypeFilterList images;
  images.addAllImages();

  FileDialogOptions open;
  open.filterList = &projects;
  // Counted from 1 here but from 0 in the toolkit, so 2 becomes the 1 expected below, the "All
  // Files" entry. Options that leave it alone come out as 0.
  open.filterIndex = 2;
  open.initialFolder = "/home/u/projects";
  open.initialFileName = "Untitled.qlp";
  FileDialogOptions background;
  background.filterList = &images;
  background.title = "Choose a background image";
  FileDialogOptions save;
  save.defaultExtension = "swf";

  const struct {
    FileDialog dialog;
    const FileDialogOptions* options;
    const char* wildcardStart;
    const char* title;
    long style;
    int filterIndex;
  } cases[] = {
      // An open dialog shows a file whatever the letter case of its extension.
      {FileDialog::makeOpen(), &open, "Quillora Project (*.qlp)|*.[qQ][lL][pP]|All Files (*.*)|*", nullptr,
       wxFD_OPEN | wxFD_FILE_MUST_EXIST, 1},
      {FileDialog::makeOpen(), &background,
       "All Images|*.[bB][mM][pP];*.[gG][iI][fF];*.[jJ][pP][gG];*.[jJ][pP][eE][gG];*.[pP][nN][gG];"
       "*.[tT][iI][fF];*.[tT][iI][fF][fF];*.[tT][gG][aA]|Bitmap",
       "Choose a background image", wxFD_OPEN | wxFD_FILE_MUST_EXIST, 0},
      // Without a list: every file, however it is named.
      {FileDialog::makeSave(), &save, "All Files(*.*)|*", nullptr, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, 0},
  };
  for (const auto& c : cases) {
    FileAnswer answer(false, {});
    FileDialog dialog = c.dialog;
    FileDialogResult result;
    EXPECT_FALSE(dialog.run(result, nullptr, *c.options));
    ASSERT_EQ(answer.seen.size(), 1u);
    const SeenDialog& seen = answer.seen[0];
    // Only the start is compared, because the image list goes on with an entry for each format.
    EXPECT_TRUE(seen.wildcard.StartsWith(c.wildcardStart)) << seen.wildcard;
    // The mask drops style bits the toolkit adds by itself. wxFD_MULTIPLE is in it though no case
    // expects it, so a dialog that allowed several files unasked would fail.
    EXPECT_EQ(
        seen.style & (wxFD_OPEN | wxFD_SAVE | wxFD_FILE_MUST_EXIST | wxFD_OVERWRITE_PROMPT | wxFD_MULTIPLE),
        c.style);
    EXPECT_EQ(seen.filterIndex, c.filterIndex);
    if (c.title)
      EXPECT_EQ(seen.title, c.title);
    else
      EXPECT_FALSE(seen.title.empty());  // the system's own
    // The dialog still holds the options it was run with, even after being cancelled.
    EXPECT_EQ(dialog.options().filterList, c.options->filterList);
  }
  EXPECT_TRUE(cases[1].dialog.kind() == FileDialog::kOpen);
  {
    FileAnswer answer(false, {});
    FileDialogResult result;
    FileDialog(FileDialog::kOpen).run(result, nullptr, open);
    EXPECT_EQ(answer.seen[0].folder, "/home/u/projects");
    EXPECT_EQ(answer.seen[0].fileName, "Untitled.qlp");
  }
}

// "fresh" becomes "fresh.swf", while "other.fla" keeps the extension it has.
TEST(FileDialog, ASavedNameGetsTheDefaultExtensionAndIsAskedAbout) {
  QUILLORA_NEEDS_UI();
  const auto folder = test::scratchFolder();
  std::ofstream(folder / "movie.swf") << "old";
  FileDialogOptions options;
  options.defaultExtension = "swf";
  FileDialogResult result;
  {
    FileAnswer answer(true, {wxString((folder / "fresh").string())});
    ASSERT_TRUE(FileDialog::makeSave().run(result, nullptr, options));
    EXPECT_EQ(result.path, (folder / "fresh.swf").string());
  }
  {
    FileAnswer answer(true, {wxString((folder / "other.fla").string())});
    ASSERT_TRUE(FileDialog::makeSave().run(result, nullptr, options));
    EXPECT_EQ(result.path, (folder / "other.fla").string());  // has an extension already
  }
  // The completed name exists: the user is asked before it is chosen.
  for (const int button : {FileReplaceDialog::kDontReplaceId, FileReplaceDialog::kReplaceId}) {
    int asked = 0;
    // Two hooks work together here: this one clicks a button in the replace box, while FileAnswer
    // gives the name in the chooser that comes before it.
    ModalHook::setDialogAnswer([&](Dialog& dialog) {
      ++asked;
      wxWindow* item = findDialogItem(dialog.window(), button);
      wxCommandEvent click(wxEVT_BUTTON, item->GetId());
      click.SetEventObject(item);
      item->ProcessWindowEvent(click);
    });
    // No file is called "movie", so the toolkit has nothing to ask about; only the completed
    // "movie.swf" exists. Declining makes run return false, as cancelling does.
    FileAnswer answer(true, {wxString((folder / "movie").string())});
    const bool chosen = FileDialog::makeSave().run(result, nullptr, options);
    ModalHook::setDialogAnswer(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(chosen, button == FileReplaceDialog::kReplaceId);
    EXPECT_EQ(result.success, chosen);
    if (chosen) {
      EXPECT_EQ(result.path, (folder / "movie.swf").string());
    }
  }
}

// A file that exists, chosen in the save dialog, is asked about with the program's replace
// box, titled as its other boxes are, not with the toolkit's untitled question: Replace
// takes the file, Don't Replace leaves the dialog open for another name.
TEST(FileDialog, TheToolkitsReplaceQuestionIsThePrograms) {
  QUILLORA_NEEDS_UI();
  using Emit = void (*)(void* instance, const char* signal, ...);
  // Looked up in the running process, so the test needs no GTK headers and is skipped where the
  // toolkit is another one.
  const auto emit = reinterpret_cast<Emit>(dlsym(RTLD_DEFAULT, "g_signal_emit_by_name"));
  const auto fileName =
      reinterpret_cast<char* (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
  const auto freeMemory = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
  if (!emit || !fileName || !freeMemory) GTEST_SKIP() << "not the GTK toolkit";
  const auto folder = test::scratchFolder();
  std::ofstream(folder / "taken.swf") << "old";
  FileDialogOptions options;
  options.defaultExtension = "swf";
  options.initialFolder = PathString(folder.string());
  options.initialFileName = "taken.swf";
  constexpr int kAcceptFileName = 1, kSelectAgain = 2;  // GtkFileChooserConfirmation
  for (const int button : {FileReplaceDialog::kDontReplaceId, FileReplaceDialog::kReplaceId}) {
    std::vector<std::string> titles;
    // The question belongs to the chooser that asks.
    std::vector<wxWindow*> owners;
    wxWindow* chooser = nullptr;
    ModalHook::setDialogAnswer([&](Dialog& dialog) {
      titles.push_back(wxStringToUtf8(dialog.window()->GetLabel()));
      owners.push_back(dialog.window()->GetParent());
      wxWindow* item = findDialogItem(dialog.window(), button);
      wxCommandEvent click(wxEVT_BUTTON, item->GetId());
      click.SetEventObject(item);
      item->ProcessWindowEvent(click);
    });
    // Not a value of the GTK enumeration, so it shows if no handler answers.
    int confirmation = -1;
    ModalHook::setSystemAnswer([&](wxDialog& dialog) {
      chooser = &dialog;
      // What GTK does when the user takes the name offered, a file that exists, once the
      // dialog has its folder.
      EXPECT_TRUE(test::pumpUntil([&] {
        // GTK returns a newly allocated string, or null while no name is set yet. g_free accepts
        // null, and afterwards only the pointer is compared.
        char* name = fileName(dialog.GetHandle());
        freeMemory(name);
        return name != nullptr;
      }));
      // The last argument is where the signal's return value goes. The emission returns once the
      // handlers have run, so the replace box has been shown and answered by then.
      emit(dialog.GetHandle(), "confirm-overwrite", &confirmation);
      // Ends the chooser; the outcome of run is not looked at, only the answer to the signal.
      return int{wxID_CANCEL};
    });
    FileDialogResult result;
    FileDialog::makeSave().run(result, nullptr, options);
    ModalHook::setSystemAnswer(nullptr);
    ModalHook::setDialogAnswer(nullptr);
    EXPECT_EQ(titles, std::vector<std::string>{"Replace File"});
    // The chooser may be gone by now, so its address is compared and never followed.
    EXPECT_EQ(owners, std::vector<wxWindow*>{chooser});
    EXPECT_EQ(confirmation, button == FileReplaceDialog::kReplaceId ? kAcceptFileName : kSelectAgain);
  }
}

TEST(FileDialog, FoldersOtherKindsAndTheOwner) {
  QUILLORA_NEEDS_UI();
  FileDialogResult result;
  {
    FileAnswer answer(true, {"/home/u/site"});
    ASSERT_TRUE(FileDialog::makeFolder().run(result, nullptr, FileDialogOptions{}));
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_TRUE(answer.seen[0].folderKind);
    EXPECT_FALSE(answer.seen[0].title.empty());
  }
  EXPECT_EQ(result.path, "/home/u/site");
  EXPECT_EQ(result.count, 1);
  {
    // Confirmed, but with an empty path: run has to report failure although the user pressed OK.
    FileAnswer answer(true, {""});  // nothing of the file system was chosen
    EXPECT_FALSE(FileDialog::makeFolder().run(result, nullptr, FileDialogOptions{}));
  }
  {
    FileAnswer answer(true, {"/home/u/a.qlp"});
    // A kind that run does not know fails before any dialog opens, so the prepared answer goes
    // unused.
    EXPECT_FALSE(FileDialog(2).run(result, nullptr, FileDialogOptions{}));
    EXPECT_TRUE(answer.seen.empty());  // nothing shown
  }
  auto* owner = new wxFrame(nullptr, wxID_ANY, "main window");
  {
    FileAnswer answer(true, {"/home/u/a.qlp"}, owner);
    ASSERT_TRUE(FileDialog::makeOpen().run(result, owner, FileDialogOptions{}));
    // The owner is disabled while the chooser is up and, as checked below, enabled again after it.
    EXPECT_EQ(answer.watchedEnabled, std::vector<bool>{false});
  }
  EXPECT_TRUE(owner->IsEnabled());
  // Top-level windows are released with Destroy in wxWidgets, not with delete.
  owner->Destroy();
}
