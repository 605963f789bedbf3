// The dialog base on real windows: the dialog procedure's routing, modal and modeless
// creation from templates and from a pixel size, the keyboard interface and drops.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/SurfaceCache.h"
#include "foundation/util/BitmapContext.h"
#include "foundation/util/WxIds.h"

namespace quillora {
namespace {

using test::PageHost;
using test::RecordingDialog;

// Claims command messages in preTranslate, so they count as handled before onCommand could record
// them.
class SwallowingDialog : public RecordingDialog {
 public:
  bool preTranslate(const WindowMessage& message) override { return message.message == WM_COMMAND; }
};

// Builds a message by hand, so that a test can pass it straight to Dialog::dialogProcedure and
// check the result at once, without waiting for the toolkit to produce it.
WindowMessage messageFor(wxWindow* window, uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0) {
  WindowMessage message;
  message.window = window;
  message.message = id;
  message.wParam = wParam;
  message.lParam = lParam;
  return message;
}

TEST(DialogTest, PreTranslateKeepsMessagesFromTheHandlers) {
  QUILLORA_NEEDS_UI();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  SwallowingDialog page;
  ASSERT_TRUE(page.createModeless(AppModule::instance(), 9002, frame, 0));
  // The true comes from preTranslate; the empty command list below shows that the handler was not
  // reached.
  EXPECT_TRUE(sendCommand(page.window(), 1102, BN_CLICKED, nullptr));
  EXPECT_TRUE(page.commands.empty());
  page.destroyWindow();
  frame->Destroy();
}

TEST(DialogTest, CommandsCarryIdCodeAndControlWindow) {
  QUILLORA_NEEDS_UI();
  PageHost host;
  wxWindow* apply = findDialogItem(host.page.window(), 1102);
  ASSERT_NE(apply, nullptr);
  // A click of a template button, as the toolkit reports it.
  wxCommandEvent click(wxEVT_BUTTON, apply->GetId());
  // An event made by hand has no sender. It is set here because the recorded command is expected
  // to name the button as its control.
  click.SetEventObject(apply);
  apply->GetEventHandler()->ProcessEvent(click);
  ASSERT_EQ(host.page.commands.size(), 1u);
  EXPECT_EQ(host.page.commands[0].id, 1102);
  EXPECT_EQ(host.page.commands[0].code, BN_CLICKED);
  EXPECT_EQ(host.page.commands[0].control, apply);

  // Ids above 16 bits arrive as their low word, as the command message carries them.
  EXPECT_TRUE(sendCommand(host.page.window(), 0x6D466E74, CBN_SELCHANGE, nullptr));
  ASSERT_EQ(host.page.commands.size(), 2u);
  // 0x6D466E74 keeps only its lower 16 bits, 0x6E74; the upper half, 0x6D46, is lost.
  EXPECT_EQ(host.page.commands[1].id, 0x6E74);
  EXPECT_EQ(host.page.commands[1].code, CBN_SELCHANGE);
}

// Records each activation change in order. Returning false leaves the message unhandled, so the
// dialog's own treatment of it is not claimed by the subclass.
class ActivationDialog : public Dialog {
 public:
  std::vector<bool> activations;
  bool onActivate(bool active) override {
    activations.push_back(active);
    return false;
  }
};

// A page made with createModeless becomes the current dialog and leaves the current page alone. A
// window made with createChild becomes the current page, and its parent becomes the current
// dialog.
TEST(DialogTest, ActivationSetsTheCurrentWindowsByHowTheDialogWasMade) {
  QUILLORA_NEEDS_UI();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  ActivationDialog page;
  ASSERT_TRUE(page.createModeless(AppModule::instance(), 9002, frame, 0));
  ActivationDialog main;
  ASSERT_TRUE(main.createChild(AppModule::instance(), 9001, nullptr, 0));
  EXPECT_TRUE(main.window()->IsTopLevel());

  // Both current windows start with known values, so a change to the wrong one shows: the page's
  // activation must replace the null and keep the frame.
  setCurrentDialogWindow(nullptr);
  setCurrentPageWindow(frame);
  Dialog::dialogProcedure(messageFor(page.window(), WM_ACTIVATE, WA_ACTIVE));
  EXPECT_EQ(currentDialogWindow(), page.window());
  EXPECT_EQ(currentPageWindow(), frame);

  Dialog::dialogProcedure(messageFor(main.window(), WM_ACTIVATE, WA_CLICKACTIVE));
  EXPECT_EQ(currentDialogWindow(), nullptr);  // a window without owner has no parent
  EXPECT_EQ(currentPageWindow(), main.window());

  // Deactivation only tells the dialog.
  Dialog::dialogProcedure(messageFor(main.window(), WM_ACTIVATE, WA_INACTIVE));
  EXPECT_EQ(currentPageWindow(), main.window());
  // The page saw one activation only. The main window's messages went to its own object, found
  // through the window in the message.
  EXPECT_EQ((std::vector<bool>{true}), page.activations);
  EXPECT_EQ((std::vector<bool>{true, false}), main.activations);

  // A destroyed window reads as none.
  main.destroyWindow();
  // wxWidgets puts off the deletion of top-level windows, so the pending events run before the
  // current page is read.
  test::pumpEvents();
  EXPECT_EQ(currentPageWindow(), nullptr);
  page.destroyWindow();
  frame->Destroy();
  test::pumpEvents();
}

// The initialisation message normally brings the dialog object along. With a parameter of 0
// nothing is bound to the panel, and later messages for it, such as the close, count as not
// handled.
TEST(DialogTest, InitDialogWithoutObjectLeavesTheWindowUnbound) {
  QUILLORA_NEEDS_UI();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  wxPanel* panel = new wxPanel(frame);
  EXPECT_FALSE(Dialog::dialogProcedure(messageFor(panel, WM_INITDIALOG)));
  EXPECT_EQ(Dialog::fromWindow(panel), nullptr);
  EXPECT_FALSE(Dialog::dialogProcedure(messageFor(panel, WM_CLOSE)));
  frame->Destroy();
  test::pumpEvents();
}

TEST(DialogTest, SizedDialogGoesThroughDialogUnits) {
  QUILLORA_NEEDS_UI();
  int baseX = 0, baseY = 0;
  Dialog::getDialogBaseUnits(baseX, baseY);
  // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
  // base height. With 8 and 16 both are 2 pixels, so an odd pixel is lost on the way through
  // units.
  EXPECT_EQ(baseX, 8);
  EXPECT_EQ(baseY, 16);
  RecordingDialog dialog;
  wxSize client;
  bool wasModal = false;
  // The size and the modal state are read inside the loop, because the dialog has no window any
  // more once the call returns.
  const int result = test::runInModalDialog(dialog, Rect{0, 0, 390, 131}, [&](RecordingDialog& d) {
    client = d.window()->GetClientSize();
    wasModal = d.isModal() && static_cast<wxDialog*>(d.window())->IsModal();
    d.endDialog(7);
  });
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(wasModal);
  // 390 x 131 pixels are 195 x 65 dialog units, which give back 390 x 130.
  EXPECT_EQ(client, wxSize(390, 130));
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.window(), nullptr);
}

// The answer is given before the modal loop has started, and the call must still return it.
// Nothing ends the dialog later, so an answer that got lost would leave the test waiting.
TEST(DialogTest, EndDialogDuringInitialisationEndsAtOnce) {
  QUILLORA_NEEDS_UI();
  RecordingDialog dialog;
  dialog.build = [](RecordingDialog& d) { d.endDialog(IDCANCEL); };
  EXPECT_EQ(
      dialog.runModalSized(AppModule::instance(), Rect{0, 0, 100, 100}, nullptr, WS_POPUP | WS_CAPTION, 0),
      IDCANCEL);
  // With the dialog over there is no modal run left to end, so the second call reports false and
  // changes nothing.
  EXPECT_FALSE(dialog.endDialog(1));
}

// Binds three control objects to items of template 9001 and ends with the id of OK or Cancel,
// whichever command arrives.
class SampleDialog : public RecordingDialog {
 public:
  EditField name;
  EditField size;
  CheckBox loop;
  bool attached = false;

  bool onInitDialog() override {
    // The chain stops at the first item that can't be attached, so the flag is true only if all
    // three were found.
    attached = attachControl(1001, name) && attachControl(1002, size) && attachControl(1008, loop);
    return RecordingDialog::onInitDialog();
  }
  bool onCommand(int controlId, const WindowMessage& message) override {
    // Recorded before the dialog ends, so that a test can still count the command that ended it.
    RecordingDialog::onCommand(controlId, message);
    if (controlId == IDOK || controlId == IDCANCEL) endDialog(controlId);
    return true;
  }
};

TEST(DialogTest, TemplateBuildsItsItemsAtTheirDialogUnits) {
  QUILLORA_NEEDS_UI();
  const DialogTemplate* sample = findDialogTemplate(9001);
  ASSERT_NE(sample, nullptr);
  SampleDialog dialog;
  wxString title;
  wxSize client;
  std::vector<std::pair<int, wxRect>> rects;
  bool kindsRight = false;
  int defaultButtonId = 0;
  // doModal returns only after the dialog has ended, so the checks that need live windows happen
  // in this callback. It copies titles, sizes and rectangles into locals, which are compared after
  // the call.
  ModalHook::setDialogAnswer([&](Dialog& d) {
    wxWindow* w = d.window();
    title = static_cast<wxDialog*>(w)->GetTitle();
    client = w->GetClientSize();
    for (int id : {1001, 1002, 1005, 1008, IDOK}) rects.emplace_back(id, findDialogItem(w, id)->GetRect());
    // dynamic_cast gives null for a missing item as well as for one of another class, so this
    // covers both presence and kind.
    kindsRight = dynamic_cast<wxTextCtrl*>(findDialogItem(w, 1001)) &&
                 dynamic_cast<wxComboBox*>(findDialogItem(w, 1003)) &&
                 dynamic_cast<wxChoice*>(findDialogItem(w, 1004)) &&
                 dynamic_cast<wxRadioButton*>(findDialogItem(w, 1005)) &&
                 dynamic_cast<wxCheckBox*>(findDialogItem(w, 1008)) &&
                 dynamic_cast<wxButton*>(findDialogItem(w, IDOK));
    auto* ok = findDialogItem(w, IDOK);
    defaultButtonId = static_cast<wxDialog*>(w)->GetDefaultItem() == ok ? IDOK : 0;
    d.endDialog(IDOK);
  });
  EXPECT_EQ(dialog.doModal(AppModule::instance(), 9001, nullptr, 5), IDOK);
  // The callback refers to locals of this test, so it has to be cleared before they go out of
  // scope.
  ModalHook::setDialogAnswer({});
  EXPECT_TRUE(dialog.attached);
  EXPECT_EQ(dialog.userValue(), 5);
  // The value 5 passed to doModal reaches the dialog and also the controls attached to it.
  EXPECT_EQ(dialog.name.userValue(), 5);
  EXPECT_EQ(title, "Control Sample");
  EXPECT_TRUE(kindsRight);
  EXPECT_EQ(defaultButtonId, IDOK);
  // Items get at least their dialog units, and more where the toolkit needs more to show
  // them; they only move right and down for that, and the dialog grows with them.
  const Rect frame = Dialog::templateToPixels(0, 0, sample->width, sample->height);
  EXPECT_GE(client.x, frame.width());
  EXPECT_GE(client.y, frame.height());
  for (const auto& [id, rect] : rects) {
    // Each recorded rectangle is matched by id with its template item, whose dialog units are
    // turned into pixels. These are lower limits; the client area is the upper one.
    for (const DialogItemTemplate& item : sample->items) {
      if (item.id != id) continue;
      const Rect expected = Dialog::templateToPixels(item.x, item.y, item.width, item.height);
      EXPECT_GE(rect.x, expected.left) << id;
      EXPECT_GE(rect.y, expected.top) << id;
      EXPECT_GE(rect.width, expected.width()) << id;
      EXPECT_GE(rect.height, expected.height()) << id;
      // wxRect counts the right and bottom edges as inside: a rectangle at 0 with width 10 has its
      // right edge at 9. Adding 1 gives the first pixel beyond it.
      EXPECT_LE(rect.GetRight() + 1, client.x) << id;
      EXPECT_LE(rect.GetBottom() + 1, client.y) << id;
    }
  }
  // The size field stays below the name field.
  EXPECT_LT(rects[0].second.GetBottom(), rects[1].second.y);
}

// Two failures are told apart from an answer by the result -1: no template has the id 4711, and
// 9003 is one that can't be built.
TEST(DialogTest, MissingOrUnbuildableTemplatesFail) {
  QUILLORA_NEEDS_UI();
  RecordingDialog missing;
  EXPECT_EQ(missing.doModal(AppModule::instance(), 4711, nullptr, 0), -1);
  EXPECT_FALSE(missing.isModal());
  RecordingDialog broken;
  EXPECT_EQ(broken.doModal(AppModule::instance(), 9003, nullptr, 0), -1);
  // The failure comes before initialisation, so onInitDialog never sees a half-built dialog.
  EXPECT_EQ(broken.initCalls, 0);
  RecordingDialog page;
  EXPECT_FALSE(page.createModeless(AppModule::instance(), 4711, nullptr, 0));
  // A page needs a window to live in.
  EXPECT_FALSE(page.createModeless(AppModule::instance(), 9002, nullptr, 0));
  // The failed calls left no window behind, so there is nothing to destroy, and the object doesn't
  // count as modeless.
  EXPECT_FALSE(page.destroyWindow());
  EXPECT_FALSE(page.createdModeless());
}

// Escape is Cancel and Enter the default button, through the keyboard.
TEST(DialogTest, KeyboardEndsATemplateDialog) {
  QUILLORA_NEEDS_UI();
  struct Case {
    int key;
    int result;
  };
  // Each key gets a dialog of its own, since the first one has ended and holds recorded commands.
  for (const Case c : {Case{WXK_ESCAPE, IDCANCEL}, Case{WXK_RETURN, IDOK}}) {
    SampleDialog dialog;
    ModalHook::setDialogAnswer([&](Dialog&) {
      // The key is pressed in a text field and not on a button, so it must be the dialog that
      // turns it into a command.
      test::focusWindow(dialog.name.window());
      test::gtk::pressKey(dialog.name.window(), c.key);
      // If the command doesn't arrive, the answer -2 closes the dialog; the comparison then fails
      // instead of the test hanging.
      if (!test::pumpUntil([&] { return dialog.count(c.result, BN_CLICKED) > 0; })) dialog.endDialog(-2);
    });
    EXPECT_EQ(dialog.doModal(AppModule::instance(), 9001, nullptr, 0), c.result) << c.key;
    ModalHook::setDialogAnswer({});
    EXPECT_EQ(dialog.count(c.result, BN_CLICKED), 1);
    // One key may lead to one command only: Enter must not bring a Cancel as well, nor Escape an
    // OK.
    EXPECT_EQ(dialog.count(IDOK, BN_CLICKED) + dialog.count(IDCANCEL, BN_CLICKED), 1);
  }
}

// Can refuse a close request by answering false; otherwise the base class decides.
class ClosingDialog : public RecordingDialog {
 public:
  bool refuse = false;
  bool onClose() override { return refuse ? false : RecordingDialog::onClose(); }
};

TEST(DialogTest, CloseDestroysUnlessTheDialogRefusesThenItIsCancel) {
  QUILLORA_NEEDS_UI();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  ClosingDialog page;
  ASSERT_TRUE(page.createModeless(AppModule::instance(), 9002, frame, 0));
  page.refuse = true;
  // A refused close returns false, keeps the window and puts a Cancel command in the queue. The
  // command list stays empty until the events are pumped.
  EXPECT_FALSE(sendWindowMessage(page.window(), WM_CLOSE, 0, 0));
  EXPECT_TRUE(page.commands.empty());  // posted, not sent
  test::pumpEvents();
  ASSERT_EQ(page.commands.size(), 1u);
  EXPECT_EQ(page.commands[0].id, IDCANCEL);
  EXPECT_TRUE(page.window());

  page.refuse = false;
  // An accepted close clears the dialog's window before the call returns, so destroyWindow finds
  // nothing left to do.
  EXPECT_TRUE(sendWindowMessage(page.window(), WM_CLOSE, 0, 0));
  EXPECT_EQ(page.window(), nullptr);
  EXPECT_FALSE(page.destroyWindow());
  frame->Destroy();
  test::pumpEvents();
}

// A dialog that ends in one of the ways a user or the program ends a modal dialog. The
// sized dialog builds its own OK button; the template brings one.
class EndingDialog : public RecordingDialog {
 public:
  // Has to differ from the ids of the template's controls and from OK and Cancel, so that only the
  // test's own command triggers the destruction.
  static constexpr int kDestroyCommand = 1099;
  PushButton ok;
  bool sized = false;
  // Makes onClose give its own answer and destroy the window itself, in place of the base class's
  // handling.
  bool ownOnClose = false;

  bool onInitDialog() override {
    // The sized dialog starts without items. The button must exist before the test acts, because
    // two of the endings focus or click it.
    if (sized) ok.create(this, IDOK, Rect{10, 10, 100, 40}, "OK");
    return RecordingDialog::onInitDialog();
  }
  bool onCommand(int controlId, const WindowMessage& message) override {
    RecordingDialog::onCommand(controlId, message);
    if (controlId == IDOK || controlId == IDCANCEL) endDialog(controlId);
    // The window is destroyed while the modal loop is still running and no answer was set, so the
    // call is expected to return 0.
    if (controlId == kDestroyCommand) destroyWindow();
    return true;
  }
  // A subclass's own close handling: its answer, then the window goes.
  bool onClose() override {
    if (!ownOnClose) return RecordingDialog::onClose();
    // The answer comes first: destroying the window without one would make the modal call return 0
    // and not IDABORT.
    endDialog(IDABORT);
    destroyWindow();
    return true;
  }
};

// However a modal dialog ends, the call returns its answer and the window is destroyed
// only once the toolkit's modal loop has returned: freed inside the loop, the toolkit
// would write into freed memory. A close with the close button answers 0.
TEST(DialogTest, EveryEndOfAModalDialogDestroysItsWindowAfterTheLoop) {
  QUILLORA_NEEDS_UI();
  // One way to end the dialog: the action performed on its window and the result the modal call
  // must return.
  struct Ending {
    const char* label;
    bool ownOnClose;
    std::function<void(wxWindow*)> act;
    int result;
  };
  const std::vector<Ending> endings = {
      {"close button", false, [](wxWindow* w) { w->Close(); }, 0},
      {"Escape", false,
       [](wxWindow* w) {
         test::focusWindow(findDialogItem(w, IDOK));
         test::gtk::pressKey(findDialogItem(w, IDOK), WXK_ESCAPE);
       },
       IDCANCEL},
      {"OK button", false, [](wxWindow* w) { test::gtk::clickButton(findDialogItem(w, IDOK)); }, IDOK},
      {"destroyWindow in a command", false,
       [](wxWindow* w) { sendCommand(w, EndingDialog::kDestroyCommand, BN_CLICKED, nullptr); }, 0},
      {"own onClose", true, [](wxWindow* w) { w->Close(); }, IDABORT},
  };
  // One way to start the dialog, from the template or from a pixel size. Each is combined with the
  // five endings, which makes ten runs.
  struct Run {
    const char* label;
    bool sized;
    std::function<int(Dialog&)> modal;
  };
  const std::vector<Run> runs = {
      {"template", false, [](Dialog& d) { return d.doModal(AppModule::instance(), 9001, nullptr, 0); }},
      {"sized", true,
       [](Dialog& d) {
         return d.runModalSized(AppModule::instance(), Rect{0, 0, 240, 120}, nullptr,
                                WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0);
       }},
  };
  for (const Run& run : runs) {
    for (const Ending& ending : endings) {
      // Names the combination in each failure message, since the same checks serve all ten runs.
      SCOPED_TRACE(std::string(run.label) + ", " + ending.label);
      EndingDialog dialog;
      dialog.sized = run.sized;
      dialog.ownOnClose = ending.ownOnClose;
      // Shared with the destroy handler, which may outlive this iteration when it fails.
      struct Seen {
        // Set to null at the end of each run, so a destroy event that comes late doesn't read a
        // dialog object that no longer exists.
        const Dialog* dialog = nullptr;
        bool destroyed = false;
        // Noted at the moment of destruction, because the loop's state can't be recovered
        // afterwards.
        bool destroyedInLoop = false;
      };
      auto seen = std::make_shared<Seen>();
      seen->dialog = &dialog;
      // The shared record is captured by value, so the handlers bound below keep it alive; the
      // other locals are captured by reference and are valid only during the modal call.
      ModalHook::setDialogAnswer([&, seen](Dialog& running) {
        wxWindow* w = running.window();
        w->Bind(wxEVT_DESTROY, [seen, w](wxWindowDestroyEvent& event) {
          // Destroy events of child windows travel up to their parents, so the event has to be
          // compared with the dialog's window; a button going away must not count.
          if (event.GetEventObject() == w) {
            seen->destroyed = true;
            seen->destroyedInLoop = seen->dialog && seen->dialog->inModalLoop();
          }
          // Lets the handlers that come after this one see the destruction too.
          event.Skip();
        });
        // The weak reference turns null when the window is destroyed. The deferred call below may
        // run after that, when a plain pointer would be dangling.
        wxWeakRef<wxWindow> window(w);
        ending.act(w);
        // A dialog the ending left open still ends, so a failing case never hangs.
        wxTheApp->CallAfter([window] {
          if (Dialog* stuck = Dialog::fromWindow(window.get())) stuck->endDialog(-99);
        });
      });
      const int result = run.modal(dialog);
      ModalHook::setDialogAnswer({});
      EXPECT_EQ(result, ending.result);
      EXPECT_EQ(dialog.window(), nullptr);
      EXPECT_FALSE(dialog.isModal());
      EXPECT_FALSE(dialog.inModalLoop());
      // The window may still exist when the modal call returns, as its deletion can be deferred,
      // so events are pumped until the handler has seen it.
      EXPECT_TRUE(test::pumpUntil([&] { return seen->destroyed; }));
      EXPECT_FALSE(seen->destroyedInLoop);
      seen->dialog = nullptr;
    }
  }
}

// Keeps each delivered path with its point in the order of the calls.
class DropDialog : public RecordingDialog {
 public:
  std::vector<std::pair<std::string, Point>> files;
  void onFileDropped(const char* path, const Point& point) override { files.emplace_back(path, point); }
};

TEST(DialogTest, DroppedFilesArriveSortedAndOnlyTheFirstHasThePoint) {
  QUILLORA_NEEDS_UI();
  DropDialog dialog;
  DroppedFiles drop;
  drop.point = {12, 34};
  // Three of these five paths are delivered. The snowman name and the one of 305 characters are
  // left out, and the accented name arrives with one byte per accented letter.
  drop.paths = {"/tmp/b.qlp", "/tmp/a.qlp", wxString::FromUTF8("/tmp/\xC3\xA9t\xC3\xA9.qlp"),
                wxString::FromUTF8("/tmp/\xE2\x98\x83.qlp"), "/tmp/" + wxString(300, 'x')};
  EXPECT_FALSE(dialog.onDropFiles(&drop));
  ASSERT_EQ(dialog.files.size(), 3u);
  EXPECT_EQ(dialog.files[0].first, "/tmp/a.qlp");
  EXPECT_EQ(dialog.files[1].first, "/tmp/b.qlp");
  EXPECT_EQ(dialog.files[2].first, "/tmp/\xE9t\xE9.qlp");  // bytes above 0x7F sort last
  // The point goes to the first path after sorting, a.qlp, although b.qlp stands first in the
  // drop. The others get 32767 for a coordinate, so they can't be taken for a place in the window.
  EXPECT_EQ(dialog.files[0].second.x, 12);
  EXPECT_EQ(dialog.files[0].second.y, 34);
  EXPECT_EQ(dialog.files[1].second.x, 32767);
  EXPECT_EQ(dialog.files[2].second.y, 32767);
}

// Records both values of each user message. Its answer of true doesn't reach the sender, whose
// call still returns false.
class FocusDialog : public RecordingDialog {
 public:
  std::vector<std::pair<uintptr_t, intptr_t>> userMessages;
  bool onUserMessage(uintptr_t first, intptr_t second) override {
    userMessages.emplace_back(first, second);
    return true;
  }
};

TEST(DialogTest, UserMessagesAndTheFocusLeavingAnEditField) {
  QUILLORA_NEEDS_UI();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(40, 40), wxSize(300, 100));
  // A window must be shown before it can take the keyboard focus, so the frame and then the page
  // are made visible.
  frame->Show();
  FocusDialog page;
  ASSERT_TRUE(page.createModeless(AppModule::instance(), 9002, frame, 0));
  page.show(true);
  // WM_USER + 1 reaches onUserMessage but counts as not handled.
  EXPECT_FALSE(sendWindowMessage(page.window(), WM_USER + 1, 3, 4));
  ASSERT_EQ(page.userMessages.size(), 1u);
  EXPECT_EQ(page.userMessages[0], (std::pair<uintptr_t, intptr_t>{3, 4}));

  wxWindow* width = findDialogItem(page.window(), 1101);
  wxWindow* apply = findDialogItem(page.window(), 1102);
  ASSERT_TRUE(test::focusWindow(width));
  // Showing the page and setting the focus may already have recorded messages. Clearing both lists
  // makes the counts below cover the one focus move only.
  page.userMessages.clear();
  page.commands.clear();
  // The dialog's own handling moves the focus to the next tab stop.
  EXPECT_FALSE(sendWindowMessage(page.window(), WM_NEXTDLGCTL, 0, 0));
  // The toolkit may report the focus change later, so the test pumps events until the button has
  // it.
  ASSERT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == apply; }));
  ASSERT_EQ(page.userMessages.size(), 1u);
  // The user message carries the window that gains the focus first and the edit field that loses
  // it second.
  EXPECT_EQ(page.userMessages[0].first, reinterpret_cast<uintptr_t>(apply));
  EXPECT_EQ(page.userMessages[0].second, reinterpret_cast<intptr_t>(width));
  EXPECT_EQ(page.count(1101, EN_KILLFOCUS), 1);
  // And back.
  sendWindowMessage(page.window(), WM_NEXTDLGCTL, 1, 0);
  // The parameter 1 in the message asks for the previous tab stop, where the 0 above asked for the
  // next.
  EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == width; }));
  page.destroyWindow();
  frame->Destroy();
  test::pumpEvents();
}

TEST(DialogTest, WindowSurfacesAreMadeOnceAndLeaveWithTheirWindow) {
  QUILLORA_NEEDS_UI();
  // The cache is shared by the whole program, so it is emptied first; otherwise the counts below
  // would depend on earlier tests.
  SurfaceCache::releaseAll();
  PageHost host;
  wxWindow* first = findDialogItem(host.page.window(), 1101);
  wxWindow* second = findDialogItem(host.page.window(), 1102);
  BitmapContext* surface = SurfaceCache::forWindow(first);
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(surface->deviceContext, nullptr);
  // The first request makes the surface and later ones return the same object, so callers may
  // compare surfaces by pointer.
  EXPECT_EQ(SurfaceCache::forWindow(first), surface);
  EXPECT_EQ(SurfaceCache::count(), 1u);

  BitmapContext* previous = nullptr;
  setCurrentDrawingSurface(nullptr);
  // The result tells whether the current surface changed, while the old one is handed back in
  // either case. Selecting the same window again returns false and still fills in the previous
  // surface.
  EXPECT_TRUE(selectWindowSurface(first, &previous));
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(currentDrawingSurface(), surface);
  EXPECT_FALSE(selectWindowSurface(first, &previous));
  EXPECT_EQ(previous, surface);
  EXPECT_TRUE(selectWindowSurface(second, &previous));
  EXPECT_EQ(SurfaceCache::count(), 2u);

  BitmapContext other;
  // A surface that belongs to no window can be made current too, and it doesn't enter the cache.
  EXPECT_TRUE(setCurrentSurface(&other, &previous));
  EXPECT_EQ(previous, SurfaceCache::forWindow(second));
  EXPECT_FALSE(setCurrentSurface(&other, &previous));
  // The window forgotten, selecting it again counts as a change.
  EXPECT_TRUE(selectWindowSurface(second, &previous));

  // A destroyed window takes its surface along; the current one stops being current.
  delete second;
  // Only the first window's surface is left. Deleting a child also takes it off its parent's list,
  // so the host won't delete it a second time.
  EXPECT_EQ(SurfaceCache::count(), 1u);
  // The surface of the deleted window was the current one; had it stayed current, later drawing
  // would use a freed object.
  EXPECT_EQ(currentDrawingSurface(), nullptr);
  setCurrentSurface(nullptr, &previous);
  SurfaceCache::releaseAll();
  EXPECT_EQ(SurfaceCache::count(), 0u);
}

TEST(DialogTest, DefaultWindowClassRegistersOnce) {
  QUILLORA_NEEDS_UI();
  EXPECT_STREQ(defaultWindowClassName(), "BX_DEFAULT_WINDOW_CLASSNAME");
  // The class may be registered already when the test starts, so this result is not checked. After
  // the call it surely is, which makes the false below certain.
  registerDefaultWindowClass();
  EXPECT_TRUE(isWindowClassRegistered("BX_DEFAULT_WINDOW_CLASSNAME"));
  EXPECT_FALSE(registerDefaultWindowClass());
  // A new name is registered and also becomes the default class name from here on.
  EXPECT_TRUE(registerDefaultWindowClass(nullptr, "QuilloraTestClass"));
  EXPECT_STREQ(defaultWindowClassName(), "QuilloraTestClass");

  PageHost host;
  // A class that was never registered gives null and no window.
  EXPECT_EQ(createClassWindow("NoSuchClass", host.page.window(), 0, 0, 10, 10), nullptr);
  wxWindow* plain = createClassWindow("QuilloraTestClass", host.page.window(), 5, 6, 70, 40);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetRect(), wxRect(5, 6, 70, 40));
  EXPECT_EQ(plain->GetBackgroundColour(), *wxBLACK);
  // The default name is shared state that outlasts this test, so the standard name is passed again
  // for whatever runs next.
  registerDefaultWindowClass(nullptr, "BX_DEFAULT_WINDOW_CLASSNAME");
}

}  // namespace
}  // namespace quillora
