/*
 * Checks what the program's message boxes show and what they answer. The first six tests set a
 * function in ModalHook that stands in for the toolkit's box: it records what would be shown and
 * returns a chosen wx answer, which the box function turns into a result such as IDOK. The last
 * two open real boxes and let NativeDialogDriver answer them. The hook is static, so a test that
 * sets it must clear it before the locals it refers to are gone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "NativeDialogDriver.h"
#include "WxTestApp.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/util/TextBuffer.h"
#include "foundation/util/WriteError.h"
#include "foundation/util/WxText.h"
#include "support/TestSupport.h"

using namespace quillora;

namespace {

struct SeenBox {
  std::string caption;
  std::string text;
  long style = 0;
  bool ownerEnabled = true;
};

// Answers every box with the toolkit's answer and records what it would have shown.
class BoxAnswer {
 public:
  // The lambda keeps a pointer to this object, which must therefore outlive the hook. owner is
  // just the window to watch and need not be the box's parent.
  explicit BoxAnswer(int toolkitAnswer, wxWindow* owner = nullptr) {
    ModalHook::setSystemAnswer([this, toolkitAnswer, owner](wxDialog& dialog) {
      // A cast to a reference throws when the dialog is no message dialog, so a wrong kind of
      // dialog cannot pass unnoticed.
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      seen.push_back({fromWxString(box.GetCaption()), fromWxString(box.GetMessage()),
                      box.GetMessageDialogStyle(), owner ? owner->IsEnabled() : true});
      return toolkitAnswer;
    });
  }
  ~BoxAnswer() { ModalHook::setSystemAnswer(nullptr); }
  std::vector<SeenBox> seen;
};

// Picks the icon bits out of a style. wxICON_NONE is a bit of its own and belongs here, so a box
// without an icon compares equal to it and not to zero.
constexpr long kIcons = wxICON_ERROR | wxICON_WARNING | wxICON_INFORMATION | wxICON_QUESTION | wxICON_NONE;

}  // namespace

TEST(MessageBox, CaptionsTextsAndIconsOfEveryVariant) {
  QUILLORA_NEEDS_UI();
  const std::string longPath = "/home/user/" + std::string(600, 'p') + "/project.qlp";
  // Each entry opens one box; name appears only in failures, the rest is what the box must show.
  // Unknown string numbers end in two ways: errorBoxFromStrings falls back to "Error" for the
  // caption or the text, while messageBoxFromStrings leaves both empty.
  const struct {
    const char* name;
    std::function<int()> show;
    const char* caption;
    std::string text;
    long icon;
  } cases[] = {
      {"unknown caption id", [] { return errorBoxFromStrings(nullptr, 4242, 61442, 0, 255); }, "Error",
       "Please enter a valid Alpha value for the text (0 - 255)", wxICON_ERROR},
      {"unknown format id", [] { return errorBoxFromStrings(nullptr, 61441, 4243, 1, 2); }, "Invalid Input",
       "Error", wxICON_ERROR},
      {"decimal limits", [] { return errorBoxFromStrings(nullptr, 61441, 61447, 0.0, 3600.5); },
       "Invalid Input", "Please enter a valid Start Time for the text (0.00 - 3600.50)", wxICON_ERROR},
      {"question",
       [] { return messageBoxFromStrings(nullptr, MB_YESNOCANCEL | MB_ICONEXCLAMATION, 61468, 61469); },
       "Save changes", "Save changes before closing?", wxICON_WARNING},
      {"missing strings are empty", [] { return messageBoxFromStrings(nullptr, MB_OK, 4242, 4243); }, "", "",
       wxICON_NONE},
      {"player version", [] { return warningBox(nullptr, "Warning", "Flash Player %d", 8); }, "Warning",
       "Flash Player 8", wxICON_WARNING},
      {"string-table format",
       [] { return messageBoxFromStrings(nullptr, MB_ICONINFORMATION, 61411, 61412, 9); }, "Warning",
       "The preview needs Flash Player 9 or later. Please download the latest Flash Player from the player "
       "maker's web site.",
       wxICON_INFORMATION},
      {"info text is not a format", [] { return infoBoxFromStrings(nullptr, 61441, 61442); }, "Invalid Input",
       "Please enter a valid Alpha value for the text (%d - %d)", wxICON_INFORMATION},
      {"info", [] { return infoBoxFromStrings(nullptr, 61531, 61532); }, "Publish",
       "Publishing has completed.", wxICON_INFORMATION},
      {"per-cent in an inserted name",
       [] { return errorBox(nullptr, "Error", "Unable to open %s.", "/tmp/100%sure %d.qlp"); }, "Error",
       "Unable to open /tmp/100%sure %d.qlp.", wxICON_ERROR},
      {"longer than the first buffer",
       [&] { return errorBox(nullptr, "Error", "Cannot read %s", longPath.c_str()); }, "Error",
       "Cannot read " + longPath, wxICON_ERROR},
      {"plain",
       [] { return messageBox(nullptr, MB_OKCANCEL | MB_ICONQUESTION, "Title", "%d + %d = %d", 2, 2, 4); },
       "Title", "2 + 2 = 4", wxICON_QUESTION},
      {"windows-1252 text", [] { return infoBox(nullptr, "Caf\xE9", "%s", "na\xEFve"); }, "Caf\xE9",
       "na\xEFve", wxICON_INFORMATION},
  };
  // A fresh BoxAnswer for each case starts with an empty list, so one entry means one box. What
  // show returns is not checked here.
  for (const auto& c : cases) {
    BoxAnswer answer(wxID_OK);
    c.show();
    ASSERT_EQ(answer.seen.size(), 1u) << c.name;
    EXPECT_EQ(answer.seen[0].caption, c.caption) << c.name;
    EXPECT_EQ(answer.seen[0].text, c.text) << c.name;
    EXPECT_EQ(answer.seen[0].style & kIcons, c.icon) << c.name;
  }
}

TEST(MessageBox, AFileNamedInAMessageShowsAsTheFileSystemNamesIt) {
  QUILLORA_NEEDS_UI();
  std::vector<std::string> seen;
  // Set by hand and not through BoxAnswer, because the text is wanted as UTF-8: fromWxString gives
  // single-byte text, which could not hold all the letters of the first name.
  ModalHook::setSystemAnswer([&seen](wxDialog& dialog) {
    auto& box = dynamic_cast<wxMessageDialog&>(dialog);
    seen.push_back(wxStringToUtf8(box.GetCaption() + ": " + box.GetMessage()));
    return int{wxID_OK};
  });
  // UTF-8 with letters no single-byte code page holds and a '%'; then a byte that is no
  // UTF-8, and strings the table lacks.
  errorBoxNamingFile(nullptr, 61403, 61533, "/tmp/B\xC3\xBCro/50%% \xD0\x94\xD0\xBE\xD0\xBA.swf");
  // The lone byte E9 is no valid UTF-8, so it is read as a single-byte é and comes out as the two
  // bytes C3 A9.
  errorBoxNamingFile(nullptr, 61403, 61533, "/tmp/caf\xE9.swf");
  errorBoxNamingFile(nullptr, 4242, 4243, "/tmp/x.swf");
  ModalHook::setSystemAnswer(nullptr);
  // Both per-cent signs survive, since the name is inserted as text and not read as a format. With
  // neither string in the table, caption and message both become "Error" and the file goes
  // unnamed.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Error: Unable to write the file /tmp/B\xC3\xBCro/50%% \xD0\x94\xD0\xBE\xD0\xBA.swf.",
                      "Error: Unable to write the file /tmp/caf\xC3\xA9.swf.", "Error: Error"}));
}

// A write failure names, on a line of its own, why the write was refused: what the system
// said, in a sentence of the program's for the errors a user meets and in the system's
// words for the others; what the program refused to write; nothing when nothing was noted.
TEST(MessageBox, AWriteFailureSaysWhyTheProgramOrTheSystemRefused) {
  QUILLORA_NEEDS_UI();
  const std::filesystem::path folder = test::scratchFolder();
  // The link points to itself, so opening it follows links until the system gives up with ELOOP.
  std::filesystem::create_symlink("loop", folder / "loop");
  // Real writes make the errors, as a writer meets them.
  const auto failedWrite = [] {
    // On Linux this device opens normally and refuses writes with ENOSPC, which gives a full disk
    // without filling one.
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
    // Taken before close, which may set errno itself.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    return written ? 0 : error;
  };
  const auto failedOpen = [&folder] {
    const int fd = ::open((folder / "loop").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::close(fd);
    return fd >= 0 ? 0 : errno;
  };
  const std::string tooLarge =
      "\nThe movie needs more than 65,535 characters or depths, more than a SWF movie can hold. Only the "
      "first 7 "
      "text items fit: remove or split text items and try again.";
  const struct {
    const char* what;
    std::function<void()> note;
    std::string reason;
  } cases[] = {
      {"a full disk", [&] { noteWriteError(failedWrite()); }, "\nThe disk is full."},
      {"an error the program has no sentence for", [&] { noteWriteError(failedOpen()); },
       "\nThe system reported: Too many levels of symbolic links."},
      {"nothing noted", [] {}, ""},
      // A movie too large for its format, which the program refuses to write.
      {"the program's refusal", [] { noteWriteRefusal(61593, 7); }, tooLarge},
      // The first reason noted is the one the user hears of.
      {"a refusal after an error",
       [&] {
         noteWriteError(failedWrite());
         noteWriteRefusal(61593, 7);
       },
       "\nThe disk is full."},
      {"an error after a refusal",
       [&] {
         // The same two notes as in the case above, in the other order: now the refusal is shown,
         // so the order decides and not the kind of reason.
         noteWriteRefusal(61593, 7);
         noteWriteError(failedWrite());
       },
       tooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoxAnswer answer(wxID_OK);
    // The first note is the one kept, so a reason left by the case before would hide this one's.
    // The call after the loop does the same for later tests in the process.
    clearWriteError();
    c.note();
    writeFailureBox(nullptr, 61403, 61533, {"/tmp/movie.swf"});
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].caption, "Error");
    EXPECT_EQ(answer.seen[0].text, "Unable to write the file /tmp/movie.swf." + c.reason);
  }
  clearWriteError();
}

TEST(MessageBox, ButtonSetsAndAnswers) {
  QUILLORA_NEEDS_UI();
  // Each row follows one path: the flags pick the toolkit's buttons, the hook returns
  // toolkitAnswer, and messageBox turns that into expected. Sets the toolkit lacks borrow its
  // buttons: on an abort, retry, ignore box wxID_NO comes back as IDRETRY.
  const struct {
    unsigned flags;
    long buttons;  // what the toolkit box offers
    int toolkitAnswer;
    int expected;
  } cases[] = {
      {MB_OK, wxOK, wxID_OK, IDOK},
      {MB_OK, wxOK, wxID_CANCEL, IDOK},  // closing an OK box answers OK
      {MB_OKCANCEL, wxOK | wxCANCEL, wxID_CANCEL, IDCANCEL},
      {MB_YESNOCANCEL, wxYES_NO | wxCANCEL, wxID_YES, IDYES},
      {MB_YESNOCANCEL, wxYES_NO | wxCANCEL, wxID_NO, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT, wxID_CANCEL, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, wxYES_NO | wxNO_DEFAULT, wxID_NO, IDNO},
      {MB_ABORTRETRYIGNORE, wxYES_NO | wxCANCEL, wxID_YES, IDABORT},
      {MB_ABORTRETRYIGNORE, wxYES_NO | wxCANCEL, wxID_NO, IDRETRY},
      {MB_ABORTRETRYIGNORE, wxYES_NO | wxCANCEL, wxID_CANCEL, IDIGNORE},
      {MB_RETRYCANCEL, wxOK | wxCANCEL, wxID_OK, IDRETRY},
      {MB_CANCELTRYCONTINUE, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT, wxID_NO, IDCONTINUE},  // Cancel first
      {MB_OK, wxOK, wxID_NONE, 0},  // the box could not be shown
  };
  // The default-button bits are in the mask too, so a default that is missing or not asked for
  // fails the comparison.
  constexpr long kButtons = wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT | wxCANCEL_DEFAULT;
  for (const auto& c : cases) {
    BoxAnswer answer(c.toolkitAnswer);
    EXPECT_EQ(messageBox(nullptr, c.flags, "Caption", "Text"), c.expected) << std::hex << c.flags;
    ASSERT_EQ(answer.seen.size(), 1u);
    EXPECT_EQ(answer.seen[0].style & kButtons, c.buttons) << std::hex << c.flags;
  }
}

// A question whose answers are no Yes and No: its own labels stand on those buttons, which
// answer as they stand, whatever button set the flags name.
TEST(MessageBox, AQuestionsOwnLabelsStandForYesAndNo) {
  QUILLORA_NEEDS_UI();
  for (const auto& [toolkitAnswer, expected] :
       {std::pair{wxID_YES, IDYES}, std::pair{wxID_NO, IDNO}, std::pair{wxID_CANCEL, IDCANCEL}}) {
    std::vector<std::string> seen;
    // toolkitAnswer is copied under its own name because a C++17 lambda cannot capture a
    // structured binding directly.
    ModalHook::setSystemAnswer([&, toolkitAnswer = toolkitAnswer](wxDialog& dialog) {
      auto& box = dynamic_cast<wxMessageDialog&>(dialog);
      // The order is fixed for the checks below: message, Yes label, No label, and the button bits
      // as a decimal number.
      seen = {wxStringToUtf8(box.GetMessage()), fromWxString(box.GetYesLabel()),
              fromWxString(box.GetNoLabel()),
              std::to_string(box.GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO))};
      return toolkitAnswer;
    });
    const std::string text =
        textWithNames(TextBuffer::loadedString(61706), {"/tmp/\xC3\xA9.qlp", "1", "U+6B22 \xE6\xAC\xA2"});
    // MB_OK names a single button, yet the box must offer Yes, No and Cancel and return the plain
    // IDYES, IDNO or IDCANCEL.
    EXPECT_EQ(questionWithText(nullptr, MB_OK | MB_ICONEXCLAMATION, 61411, text, 61707, 61708), expected);
    // Cleared before the ASSERT, which may leave the test while the hook still refers to seen.
    ModalHook::setSystemAnswer(nullptr);
    ASSERT_EQ(seen.size(), 4u);
    const std::string opening =
        "The project file /tmp/\xC3\xA9.qlp holds letters a movie cannot hold, read as \"?\": 1 in all "
        "(U+6B22 "
        "\xE6\xAC\xA2).";
    EXPECT_EQ(seen[0].substr(0, opening.size()), opening);
    // The toolkit keeps the mnemonics in its own form.
    EXPECT_EQ(seen[1], "Save _As...");
    EXPECT_EQ(seen[2], "_Replace");
    EXPECT_EQ(seen[3], std::to_string(wxYES_NO | wxCANCEL));
  }
}

TEST(MessageBox, AnOwnerIsDisabledWhileTheBoxIsOpen) {
  QUILLORA_NEEDS_UI();
  auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
  auto* toolWindow = new wxFrame(nullptr, wxID_ANY, "tool window");
  {
    // toolWindow is watched although owner is the box's parent, so the check covers windows other
    // than the parent. The inner scope ends the hook before toolWindow is destroyed.
    BoxAnswer answer(wxID_OK, toolWindow);
    errorBox(owner, "Error", "with owner");
    errorBox(nullptr, "Error", "without owner");
    ASSERT_EQ(answer.seen.size(), 2u);
    EXPECT_FALSE(answer.seen[0].ownerEnabled);  // every window of the program waits
    EXPECT_TRUE(answer.seen[1].ownerEnabled);   // no owner: nothing is disabled
  }
  EXPECT_TRUE(owner->IsEnabled());
  EXPECT_TRUE(toolWindow->IsEnabled());
  owner->Destroy();
  toolWindow->Destroy();
}

// Real boxes on the screen, answered through the window itself.
TEST(MessageBox, RealBoxShowsErrorForAnUnknownCaption) {
  QUILLORA_NEEDS_UI();
  test::NativeDialogView view;
  // The driver keeps a reference to view, so view is declared first. It registers as a modal hook
  // when made and must exist before the box opens, since the call below returns only after the box
  // is answered.
  test::NativeDialogDriver driver(test::kGtkOk, view);
  EXPECT_EQ(errorBoxFromStrings(nullptr, 4242, 61416), IDOK);
  EXPECT_EQ(driver.dialogsSeen(), 1);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.title, "Error");
  EXPECT_EQ(view.text, "Unable to create the project file.");
}

TEST(MessageBox, RealBoxAnswersWithTheButtonPressed) {
  QUILLORA_NEEDS_UI();
  // GTK's response passes through the toolkit's answer before it becomes the result: kGtkYes on an
  // abort, retry, ignore box ends as IDABORT, and kGtkClose on an OK box as IDOK.
  const struct {
    unsigned flags;
    int gtkResponse;
    int expected;
  } cases[] = {
      {MB_YESNOCANCEL | MB_ICONEXCLAMATION, test::kGtkNo, IDNO},
      {MB_OK, test::kGtkClose, IDOK},
      {MB_ABORTRETRYIGNORE, test::kGtkYes, IDABORT},
  };
  for (const auto& c : cases) {
    // A new view for each case starts with visible false and empty texts, so nothing checked below
    // can be left over from the box before.
    test::NativeDialogView view;
    test::NativeDialogDriver driver(c.gtkResponse, view);
    EXPECT_EQ(messageBox(nullptr, c.flags, "Save changes", "%s", "Save changes before closing?"), c.expected);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.title, "Save changes");
    EXPECT_EQ(view.text, "Save changes before closing?");
  }
}
