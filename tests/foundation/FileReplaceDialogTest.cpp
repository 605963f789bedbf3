#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/FileReplaceDialog.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/WxText.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

// Answers the replace dialog from inside its modal loop, once it is on the screen. A
// dialog that the answer did not end is closed, so that a failing test never hangs.
class ReplaceAnswer {
 public:
  explicit ReplaceAnswer(std::function<void(wxWindow*)> answer) {
    ModalHook::setDialogAnswer([this, answer](Dialog& dialog) {
      ++shown;
      wxWeakRef<wxWindow> window(dialog.window());
      answer(window.get());
      wxTheApp->CallAfter([window] {
        if (Dialog* stuck = Dialog::fromWindow(window.get())) stuck->endDialog(-99);
      });
    });
  }
  ~ReplaceAnswer() { ModalHook::setDialogAnswer(nullptr); }
  int shown = 0;
};

void press(wxWindow* button) {
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

PathString existingFile(const char* name) {
  const auto path = test::scratchFolder() / name;
  std::ofstream(path) << "<HTML></HTML>";
  return PathString(path.string());
}

}  // namespace

TEST(FileReplaceDialog, NothingIsAskedForAMissingFile) {
  QUILLORA_NEEDS_UI();
  ReplaceAnswer answer([](wxWindow*) {});
  EXPECT_EQ(askReplaceExisting((test::scratchFolder() / "missing.html").string(), nullptr, true), -1);
  EXPECT_EQ(askReplaceExisting("", nullptr, false), -1);
  EXPECT_EQ(answer.shown, 0);
}

TEST(FileReplaceDialog, EveryButtonGivesItsResult) {
  QUILLORA_NEEDS_UI();
  const PathString path = existingFile("index.html");
  const struct {
    bool offer;
    bool applyToAll;
    int button;
    int expected;
  } cases[] = {
      {false, false, FileReplaceDialog::kReplaceId, FileReplaceDialog::kReplace},
      {false, false, FileReplaceDialog::kDontReplaceId, FileReplaceDialog::kDontReplace},
      {true, false, FileReplaceDialog::kReplaceId, FileReplaceDialog::kReplace},
      {true, true, FileReplaceDialog::kReplaceId, FileReplaceDialog::kReplaceAll},
      {true, false, FileReplaceDialog::kDontReplaceId, FileReplaceDialog::kDontReplace},
      {true, true, FileReplaceDialog::kDontReplaceId, FileReplaceDialog::kDontReplaceAll},
      {true, false, FileReplaceDialog::kStopId, FileReplaceDialog::kStop},
      {true, true, FileReplaceDialog::kStopId, FileReplaceDialog::kStop},
  };
  for (const auto& c : cases) {
    ReplaceAnswer answer([&](wxWindow* window) {
      if (c.applyToAll) {
        auto* box = dynamic_cast<wxCheckBox*>(findDialogItem(window, FileReplaceDialog::kApplyToAllId));
        ASSERT_NE(box, nullptr);
        box->SetValue(true);
      }
      press(findDialogItem(window, c.button));
    });
    EXPECT_EQ(askReplaceExisting(path, nullptr, c.offer), c.expected)
        << c.offer << " " << c.applyToAll << " " << c.button;
    EXPECT_EQ(answer.shown, 1);
  }
}

// The buttons clicked through the toolkit underneath, as a click of the user arrives
// (the pointer itself is shared with other tests that run at the same time).
TEST(FileReplaceDialog, NativeClicksOnTheWindow) {
  QUILLORA_NEEDS_UI();
  auto click = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_button_clicked"));
  if (!click) GTEST_SKIP() << "not the GTK toolkit";
  const PathString path = existingFile("movie.swf");
  ReplaceAnswer answer([&](wxWindow* window) {
    for (int id : {FileReplaceDialog::kApplyToAllId, FileReplaceDialog::kDontReplaceId}) {
      wxWindow* item = findDialogItem(window, id);
      ASSERT_NE(item, nullptr);
      click(item->GetHandle());
    }
  });
  EXPECT_EQ(askReplaceExisting(path, nullptr, true), FileReplaceDialog::kDontReplaceAll);
}

TEST(FileReplaceDialog, ShowsThePathAndOnlyTheOfferedButtons) {
  QUILLORA_NEEDS_UI();
  const PathString path = existingFile("100% page.html");
  for (bool offer : {false, true}) {
    ReplaceAnswer answer([&](wxWindow* window) {
      auto* prompt = dynamic_cast<wxStaticText*>(findDialogItem(window, FileReplaceDialog::kPromptId));
      ASSERT_NE(prompt, nullptr);
      EXPECT_EQ(fromWxString(prompt->GetLabel()),
                "The item \"100% page.html\" in " + path.getFolder(false) + " already exists. Replace it?");
      EXPECT_EQ(prompt->GetPosition(), wxPoint(20, 20));
      EXPECT_EQ(fromWxString(window->GetLabel()), "Replace File");
      EXPECT_EQ(window->GetClientSize().x >= 370, true);
      // The buttons stand below the question as designed (its bottom at 59, theirs at 94),
      // however many lines the font and the folder's name make of it.
      const int questionBottom = prompt->GetPosition().y + prompt->GetSize().y;
      EXPECT_GE(questionBottom, 59);
      wxWindow* dontReplace = findDialogItem(window, FileReplaceDialog::kDontReplaceId);
      ASSERT_NE(dontReplace, nullptr);
      EXPECT_EQ(dontReplace->GetPosition(), wxPoint(offer ? 123 : 194, questionBottom + 35));
      EXPECT_EQ(fromWxString(dontReplace->GetLabel()), "Don't Replace");
      EXPECT_EQ(findDialogItem(window, FileReplaceDialog::kReplaceId)->GetPosition(),
                wxPoint(307, questionBottom + 35));
      EXPECT_EQ(findDialogItem(window, FileReplaceDialog::kStopId) != nullptr, offer);
      EXPECT_EQ(findDialogItem(window, FileReplaceDialog::kApplyToAllId) != nullptr, offer);
      // The Cancel command is none of its answers (Escape ends it as its close box does).
      sendCommand(window, IDCANCEL, BN_CLICKED, nullptr);
      EXPECT_TRUE(window->IsShown());
      // Closing the window answers with none of the five results.
      window->Close();
    });
    const int result = askReplaceExisting(path, nullptr, offer);
    EXPECT_TRUE(result < FileReplaceDialog::kReplace || result > FileReplaceDialog::kStop) << result;
    EXPECT_NE(result, -99);  // closed by closing, not by the safety net
  }
}

// The question belongs to the window that asked (a dialog, or the file chooser, passed as
// any window inside it) and stands centred on it, also when a long folder name makes it
// taller than designed.
TEST(FileReplaceDialog, StandsCentredOnTheWindowThatAsked) {
  QUILLORA_NEEDS_UI();
  namespace fs = std::filesystem;
  const fs::path folder = test::scratchFolder();
  const std::string longName = "a folder of a name long enough to take a line";
  fs::create_directories(folder / longName / longName);
  const fs::path files[] = {folder / "movie.swf", folder / longName / longName / "movie.swf"};
  for (const fs::path& file : files) std::ofstream(file) << "old";
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Asking", wxPoint(60, 80), wxSize(700, 500));
  wxWindow* inside = new wxPanel(owner);
  owner->Show();
  ASSERT_TRUE(test::pumpUntil([owner] { return owner->IsShownOnScreen(); }));
  for (const fs::path& file : files) {
    const PathString path(file.string());
    SCOPED_TRACE(path.str());
    wxWindow* parent = nullptr;
    wxRect question;
    ReplaceAnswer answer([&](wxWindow* window) {
      parent = window->GetParent();
      question = window->GetScreenRect();
      window->Close();
    });
    askReplaceExisting(path, inside, false);
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(parent, owner);
    const wxRect around = owner->GetScreenRect();
    EXPECT_NEAR(question.x * 2 + question.width, around.x * 2 + around.width, 1);
    EXPECT_NEAR(question.y * 2 + question.height, around.y * 2 + around.height, 1);
  }
  owner->Destroy();
}

TEST(FileReplaceDialog, NamesTheFileAsTheFileSystemNamesIt) {
  QUILLORA_NEEDS_UI();
  // "Naïve Док.html" in UTF-8, with letters no single-byte code page holds.
  const PathString path = existingFile("Na\xC3\xAFve \xD0\x94\xD0\xBE\xD0\xBA.html");
  std::string shown;
  ReplaceAnswer answer([&](wxWindow* window) {
    auto* prompt = dynamic_cast<wxStaticText*>(findDialogItem(window, FileReplaceDialog::kPromptId));
    ASSERT_NE(prompt, nullptr);
    shown = wxStringToUtf8(prompt->GetLabel());
    window->Close();
  });
  askReplaceExisting(path, nullptr, false);
  EXPECT_EQ(shown, "The item \"Na\xC3\xAFve \xD0\x94\xD0\xBE\xD0\xBA.html\" in " +
                       path.getFolder(false).str() + " already exists. Replace it?");
}

// A name that is a link: the question names the file the link leads to, which is what a
// write replaces, through a chain and a relative link alike. Another user's link in a
// folder every user may write is not followed by the writers: nothing is asked, and the
// write says why it is refused.
TEST(FileReplaceDialog, ANameThatIsALinkNamesTheFileItReplaces) {
  QUILLORA_NEEDS_UI();
  namespace fs = std::filesystem;
  const fs::path root = fs::canonical(test::scratchFolder());
  fs::create_directories(root / "out");
  fs::create_directories(root / "kept");
  std::ofstream(root / "kept/important.conf") << "kept";
  fs::create_symlink("../kept/important.conf", root / "out/Untitled.swf");
  fs::create_symlink("Untitled.swf", root / "out/chain.swf");
  const std::string question = "\" in " + (root / "out").string() + " is a link: the file it names, " +
                               "\"important.conf\" in " + (root / "kept").string() +
                               ", already exists. Replace that file?";
  struct Case {
    const char* name;
    // The question asked; empty when none is.
    std::string shown;
  };
  std::vector<Case> cases = {
      {"Untitled.swf", "The item \"Untitled.swf" + question},
      {"chain.swf", "The item \"chain.swf" + question},
  };
  if (::geteuid() == 0) {
    // Shared as /tmp is, by a user other than the one who put the link there.
    fs::create_directories(root / "shared");
    fs::create_symlink(root / "kept/important.conf", root / "shared/Untitled.swf");
    ASSERT_EQ(::chown((root / "shared").c_str(), 4343, 4343), 0);
    ASSERT_EQ(::chmod((root / "shared").c_str(), 01777), 0);
    ASSERT_EQ(::lchown((root / "shared/Untitled.swf").c_str(), 65534, 65534), 0);
    cases.push_back({"../shared/Untitled.swf", ""});
  } else {
    std::cout << "[ SKIPPED  ] another user's link: only the superuser can give a link away\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown;
    ReplaceAnswer answer([&](wxWindow* window) {
      auto* prompt = dynamic_cast<wxStaticText*>(findDialogItem(window, FileReplaceDialog::kPromptId));
      ASSERT_NE(prompt, nullptr);
      shown = wxStringToUtf8(prompt->GetLabel());
      press(findDialogItem(window, FileReplaceDialog::kReplaceId));
    });
    const int result = askReplaceExisting(PathString((root / "out" / c.name).string()), nullptr, false);
    EXPECT_EQ(result, c.shown.empty() ? -1 : FileReplaceDialog::kReplace);
    EXPECT_EQ(shown, c.shown);
  }
}
