// The Actions page: its lists, how the target and URL controls follow the chosen action,
// the mouse actions behind the selector, and the pop-up settings of each action.
#include <gtest/gtest.h>
#include <wx/choice.h>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "app/ActionsPage.h"
#include "engine/TextDocument.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/util/StringTable.h"
#include "foundation/util/WxIds.h"
#include "publish/PopupSettings.h"
#include "publish/PopupSettingsDialog.h"

using namespace quillora;

namespace {

// A window that is not a wxChoice gives no rows, so the comparison with the expected rows fails
// and nothing is dereferenced.
std::vector<std::string> rowsOf(DropDownList& list) {
  std::vector<std::string> rows;
  if (auto* choice = dynamic_cast<wxChoice*>(list.window())) {
    for (unsigned i = 0; i < choice->GetCount(); ++i) rows.push_back(fromWxString(choice->GetString(i)));
  }
  return rows;
}

// An id of 0 stands for a separator row. A text the table lacks becomes "?", which keeps the rows
// after it in their places.
std::vector<std::string> strings(std::initializer_list<uint32_t> ids) {
  std::vector<std::string> texts;
  for (uint32_t id : ids) texts.emplace_back(id ? findString(id).value_or("?") : DropDownList::kSeparator);
  return texts;
}

// The user picks the row.
void pick(ActionsPage& page, DropDownList& list, int row) {
  // The row is set before the command goes out, so that a handler reading the list finds the new
  // choice.
  list.setCurSel(row);
  sendCommand(page.window(), list.id(), CBN_SELCHANGE, list.window());
}

// IsShown gives the control's own flag, whatever the state of its parents, so the page need not be
// on screen.
bool visible(Control& control) {
  return control.window()->IsShown();
}

// page and settings refer into frame and document, so they have to be declared after them. Each
// fixture starts with a new document already loaded into the page.
struct ActionsPageFixture {
  TextDocument document;
  test::PageFrame<ActionsPage> frame{ActionsPage::kTemplateId};
  ActionsPage& page = frame.page;
  MovieSettings& settings = document.movieSettings();
  ActionsPageFixture() { page.load(document); }
};

TEST(ActionsPageTest, ListsHoldTheirRowsInOrder) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  EXPECT_EQ(rowsOf(f.page.selector()), strings({129, 130, 131, 132}));
  // The mouse and end lists share their first three actions and differ in the fourth.
  EXPECT_EQ(rowsOf(f.page.mouse().type), strings({133, 134, 135, 144}));
  EXPECT_EQ(rowsOf(f.page.end().type), strings({133, 134, 135, 142}));
  // Separators count as rows: they take 1 and 3, which leaves 2 for the pop-up window and 7 for
  // the last target.
  const auto targets = strings({136, 0, 137, 0, 138, 139, 140, 141});
  EXPECT_EQ(rowsOf(f.page.mouse().targetType), targets);
  EXPECT_EQ(rowsOf(f.page.end().targetType), targets);
  // The expected rows come from the string table by id, so two literal texts show that the ids
  // name the rows meant.
  EXPECT_EQ(targets[2], "Pop-Up Window");
  EXPECT_EQ(targets[7], "_top");
  const struct {
    int id;
    uint32_t stringId;
  } tips[] = {{1038, 61503}, {1039, 61504}, {1041, 61505}, {1040, 61506}, {1042, 61507},
              {1043, 61508}, {1045, 61509}, {1044, 61510}, {1050, 61515}, {1055, 61521}};
  for (const auto& tip : tips) {
    wxWindow* control = f.page.window()->FindWindow(toWxId(tip.id));
    // Stops the test at a missing control, since the next line dereferences it.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(fromWxString(control->GetToolTipText()), std::string(findString(tip.stringId).value_or("?")));
  }
}

TEST(ActionsPageTest, TargetListFollowsTheChoice) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  ActionsPage::ActionControls& mouse = f.page.mouse();
  // An action that uses a target and an address comes first, because without one their controls
  // are hidden.
  pick(f.page, mouse.type, MovieSettings::kGetUrl);
  EXPECT_TRUE(visible(mouse.targetType));
  EXPECT_TRUE(visible(mouse.url));
  pick(f.page, mouse.targetType, MovieSettings::kTargetParent);
  EXPECT_EQ(f.settings.clickTargetType(), MovieSettings::kTargetParent);
  test::keepScreenshot(f.page.window(), "actions_page");
  // A separator line is no target: the stored one comes back.
  pick(f.page, mouse.targetType, 1);
  EXPECT_EQ(mouse.targetType.getCurSel(), MovieSettings::kTargetParent);
  // Row 3 is the other separator. The stored setting is checked as well as the list, which could
  // be put back while the stored target had changed.
  pick(f.page, mouse.targetType, 3);
  EXPECT_EQ(mouse.targetType.getCurSel(), MovieSettings::kTargetParent);
  EXPECT_EQ(f.settings.clickTargetType(), MovieSettings::kTargetParent);
  // A named target fills the hidden custom field.
  pick(f.page, mouse.targetType, MovieSettings::kTargetSelf);
  EXPECT_FALSE(visible(mouse.custom));
  EXPECT_EQ(test::controlText(mouse.custom), "_self");
  EXPECT_FALSE(visible(mouse.settings));
  pick(f.page, mouse.targetType, MovieSettings::kTargetCustom);
  EXPECT_TRUE(visible(mouse.custom));
  EXPECT_TRUE(visible(mouse.targetExpression));
  EXPECT_FALSE(visible(mouse.settings));
  // Ticked first, so that the cleared box seen after the pop-up pick must be the work of that
  // pick.
  mouse.targetExpression.setChecked(true, true);
  pick(f.page, mouse.targetType, MovieSettings::kTargetPopup);
  EXPECT_TRUE(visible(mouse.settings));
  EXPECT_FALSE(visible(mouse.custom));
  EXPECT_FALSE(mouse.targetExpression.isChecked());

  // clickTAG and Unload SWF need neither target nor URL.
  const struct {
    ActionsPage::ActionControls& controls;
    int type;
  } hiding[] = {{f.page.mouse(), MovieSettings::kClickTag},
                {f.page.end(), MovieSettings::kUnloadMovie},
                {f.page.mouse(), MovieSettings::kActionNone},
                {f.page.end(), MovieSettings::kActionNone}};
  for (const auto& c : hiding) {
    // Get URL brings the controls back, so each case shows that its own action hides them and does
    // not find them hidden by the case before.
    pick(f.page, c.controls.type, MovieSettings::kGetUrl);
    pick(f.page, c.controls.type, c.type);
    for (Control* control :
         std::initializer_list<Control*>{&c.controls.targetLabel, &c.controls.targetType, &c.controls.custom,
                                         &c.controls.targetExpression, &c.controls.settings,
                                         &c.controls.urlLabel, &c.controls.url, &c.controls.urlExpression})
      EXPECT_FALSE(visible(*control)) << c.type << " " << control->id();
  }
  // The loop's last case picked None for the end action, and the page has not been applied in this
  // test.
  EXPECT_EQ(f.settings.endAction(), MovieSettings::kActionNone);  // stored at once
  pick(f.page, f.page.end().type, MovieSettings::kLoadMovie);
  EXPECT_EQ(f.settings.endAction(), MovieSettings::kLoadMovie);
  EXPECT_TRUE(visible(f.page.end().url));
}

TEST(ActionsPageTest, SelectorKeepsEachMouseActionApart) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  ActionsPage::ActionControls& mouse = f.page.mouse();
  pick(f.page, mouse.type, MovieSettings::kGetUrl);
  mouse.url.setText("http://press.example/", true);
  pick(f.page, mouse.targetType, MovieSettings::kTargetTop);

  // The controls are shared by the mouse actions, so changing the row has to store the action
  // being left before the next one fills them; otherwise the typed address would be lost.
  pick(f.page, f.page.selector(), 1);  // Mouse Release Action
  EXPECT_EQ(f.settings.clickAction(), MovieSettings::kGetUrl);
  EXPECT_EQ(f.settings.clickUrl(), "http://press.example/");
  EXPECT_EQ(f.settings.clickTargetType(), MovieSettings::kTargetTop);
  // Nothing has touched the release action yet, so the controls must show its defaults and no
  // trace of the click action.
  EXPECT_EQ(mouse.type.getCurSel(), MovieSettings::kActionNone);  // the release action's
  EXPECT_EQ(test::controlText(mouse.url), "http://");

  pick(f.page, mouse.type, MovieSettings::kLoadMovie);
  pick(f.page, mouse.targetType, MovieSettings::kTargetParent);
  EXPECT_EQ(f.settings.releaseTargetType(), MovieSettings::kTargetParent);
  // Storing the pick under a fixed action, not the selected one, would overwrite this target.
  EXPECT_EQ(f.settings.clickTargetType(), MovieSettings::kTargetTop);

  // The way back stores the release action in its turn and must bring back the type, address and
  // target of the click action.
  pick(f.page, f.page.selector(), 0);
  EXPECT_EQ(f.settings.releaseAction(), MovieSettings::kLoadMovie);
  EXPECT_EQ(mouse.type.getCurSel(), MovieSettings::kGetUrl);
  EXPECT_EQ(test::controlText(mouse.url), "http://press.example/");
  EXPECT_EQ(mouse.targetType.getCurSel(), MovieSettings::kTargetTop);

  // An emptied URL empties the stored one.
  mouse.url.setText("", true);
  ASSERT_TRUE(f.page.apply(f.document));
  EXPECT_EQ(f.settings.clickUrl(), "");
}

TEST(ActionsPageTest, PauseAndLoopCountFollowTheirRadios) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  // The default settings use neither number, so both fields start disabled.
  EXPECT_FALSE(f.page.pauseField().window()->IsEnabled());
  EXPECT_FALSE(f.page.loopCountField().window()->IsEnabled());
  // The pause radio comes twice, so that each of the other two is seen to disable a field that was
  // enabled just before.
  const struct {
    int id;
    bool pause;
  } starts[] = {{ActionsPage::kPlayAfterPauseId, true},
                {ActionsPage::kStopOnFirstFrameId, false},
                {ActionsPage::kPlayAfterPauseId, true},
                {ActionsPage::kPlayAutomaticallyId, false}};
  for (const auto& c : starts) {
    ASSERT_TRUE(test::gtk::clickButton(f.page.window()->FindWindow(toWxId(c.id))));
    // Lets pending events run before the state is read, in case the click is handled through the
    // event loop.
    test::pumpEvents();
    EXPECT_EQ(f.page.pauseField().window()->IsEnabled(), c.pause) << c.id;
  }
  ASSERT_TRUE(test::gtk::clickButton(f.page.window()->FindWindow(toWxId(ActionsPage::kLoopId))));
  test::pumpEvents();
  EXPECT_TRUE(f.page.loopCountField().window()->IsEnabled());
}

// An address is movie text in the code page: what the code page lacks is written the way
// addresses carry it (UTF-8, percent-encoded), a host of other than ASCII letters in its
// international form, which players read; never a "?".
TEST(ActionsPageTest, TypedAddressesKeepEveryCharacter) {
  QUILLORA_NEEDS_UI();
  // In the first case U+65E5 is E6 97 A5 in UTF-8 and is stored as %E6%97%A5, while the "?", "="
  // and "#" around it stay. The code page has the e with acute and the euro sign, so these become
  // the single bytes E9 and 80. The same e is converted when it stands in a host, but kept as E9
  // in the path behind it.
  const struct {
    const char* typed;   // UTF-8
    const char* stored;  // Windows-1252
  } cases[] = {
      {"http://example.test/\u65e5\u672c?q=\u65e5#\u672c",
       "http://example.test/%E6%97%A5%E6%9C%AC?q=%E6%97%A5#%E6%9C%AC"},
      // What the code page has stays as it is, in the address as in any text.
      {"movies/caf\u00e9 \u20ac.swf", "movies/caf\xE9 \x80.swf"},
      {"http://example.test/\U0001F600", "http://example.test/%F0%9F%98%80"},
      {"http://caf\u00e9.example/caf\u00e9", "http://xn--caf-dma.example/caf\xE9"},
      {"HTTPS://someone@\u65e5\u672c.example:8080/\u65e5",
       "HTTPS://someone@xn--wgv71a.example:8080/%E6%97%A5"},
      {"mailto:\u65e5@example.test?subject=\u65e5", "mailto:%E6%97%A5@example.test?subject=%E6%97%A5"},
      {"http://%E6%97%A5.example/", "http://%E6%97%A5.example/"},
  };
  // Scheme, user name and port must come through as typed, and an address that is already
  // percent-encoded must not be encoded a second time.
  for (const auto& c : cases) {
    // A new page for each address, so that nothing left over from the one before can make a case
    // pass.
    ActionsPageFixture f;
    // Mouse and end action have separate address fields, and both must convert alike.
    for (ActionsPage::ActionControls* controls : {&f.page.mouse(), &f.page.end()}) {
      pick(f.page, controls->type, MovieSettings::kGetUrl);
      controls->url.setUtf8Text(c.typed, true);
    }
    ASSERT_TRUE(f.page.apply(f.document));
    EXPECT_EQ(f.settings.clickUrl(), c.stored) << c.typed;
    EXPECT_EQ(f.settings.endUrl(), c.stored) << c.typed;
  }
}

TEST(ActionsPageTest, LoadingThenApplyingKeepsEveryField) {
  QUILLORA_NEEDS_UI();
  // Sets the target, the address, both expression flags and a pop-up width other than the default
  // 100, so that a round trip which drops one of them has something to lose.
  auto custom = [](MovieSettings::Action& a, int type, const char* target, const char* url) {
    a.type = type;
    a.targetType = MovieSettings::kTargetCustom;
    a.target = target;
    a.url = url;
    a.targetExpression = true;
    a.urlExpression = true;
    a.popup.width = 333;
  };
  MovieSettings defaults;
  MovieSettings changed;
  changed.setStartAction(MovieSettings::kPlayAfterPause);
  changed.setPauseTime(2500);
  changed.setLoopMode(MovieSettings::kLoopTimes);
  changed.setLoopCount(7);
  changed.setPreload(true);
  changed.setPreloadAmount(40);
  custom(changed.action(MovieSettings::kClick), MovieSettings::kGetUrl, "frameA", "http://a/");
  custom(changed.action(MovieSettings::kRelease), MovieSettings::kLoadMovie, "frameB", "movie.swf");
  // clickTAG hides the target and address controls, so this action checks that hidden controls do
  // not disturb what is stored.
  changed.action(MovieSettings::kOver).type = MovieSettings::kClickTag;
  changed.action(MovieSettings::kOut).targetType = MovieSettings::kTargetPopup;
  changed.action(MovieSettings::kOut).type = MovieSettings::kGetUrl;
  custom(changed.action(MovieSettings::kEnd), MovieSettings::kGetUrl, "frameE", "http://e/");
  MovieSettings stopped;
  stopped.setStartAction(MovieSettings::kStopOnFirstFrame);
  stopped.setLoopMode(MovieSettings::kLoopForever);
  stopped.action(MovieSettings::kEnd).type = MovieSettings::kUnloadMovie;
  stopped.action(MovieSettings::kEnd).targetType = MovieSettings::kTargetSelf;
  // The page fills the custom field with the name of a named target, so the stored text has to be
  // that name for the settings to compare equal.
  stopped.action(MovieSettings::kEnd).target = "_self";

  for (const MovieSettings* original : {&defaults, &changed, &stopped}) {
    // The mouse controls show one action at a time. Going through all four rows checks each action
    // both as the one shown and as one of those kept out of sight.
    for (int row = 0; row < 4; ++row) {
      ActionsPageFixture f;
      // Picked before the settings are replaced, because a pick stores the controls of the action
      // it leaves and would mix them into the settings under test.
      pick(f.page, f.page.selector(), row);
      // This changes the document behind the page's back, so load has to follow before apply may
      // write the controls back.
      f.settings = *original;
      f.page.load(f.document);
      ASSERT_TRUE(f.page.apply(f.document));
      EXPECT_TRUE(f.settings == *original) << "row " << row << " start " << original->startAction();
    }
  }
}

TEST(ActionsPageTest, SettingsOpensThePopupOfTheShownAction) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  ActionsPage::ActionControls& mouse = f.page.mouse();
  std::vector<std::string> shownWidths;
  int typedWidth = 300;
  // Plays the user in each dialog that opens: it notes the width shown, types the run's own width
  // and presses OK.
  ModalHook::setDialogAnswer([&](Dialog& running) {
    auto& dialog = static_cast<PopupSettingsDialog&>(running);
    test::pumpEvents();
    shownWidths.push_back(test::controlText(dialog.field(PopupSettingsDialog::kWidthId)));
    if (shownWidths.size() == 1) test::keepScreenshot(running.window(), "popup_settings");
    dialog.field(PopupSettingsDialog::kWidthId).setText(std::to_string(typedWidth).c_str(), true);
    wxWindow* ok = running.window()->FindWindow(toWxId(IDOK));
    // If OK is missing or does not close the dialog, ending it here keeps the test from waiting in
    // it.
    if (!ok || !test::gtk::clickButton(ok) ||
        !test::pumpUntil([&] { return !running.window() || !running.window()->IsShown(); }))
      running.endDialog(-5);
  });
  // The click action is opened twice. Its second dialog must show the 300 typed in the first, not
  // the 640 typed for the end action just before; then 301 replaces it.
  const struct {
    int selectorRow;  // -1: the end action
    int width;
  } runs[] = {{0, 300}, {1, 500}, {-1, 640}, {0, 301}};
  for (const auto& run : runs) {
    typedWidth = run.width;
    ActionsPage::ActionControls& controls = run.selectorRow < 0 ? f.page.end() : mouse;
    // The end action has controls of its own, so the selector matters to the mouse actions alone.
    if (run.selectorRow >= 0) pick(f.page, f.page.selector(), run.selectorRow);
    pick(f.page, controls.type, MovieSettings::kGetUrl);
    pick(f.page, controls.targetType, MovieSettings::kTargetPopup);
    ASSERT_TRUE(visible(controls.settings));
    ASSERT_TRUE(test::gtk::clickButton(controls.settings.window()));
    // run refers into the array, so the pointer difference is its index and one more is the number
    // of dialogs opened so far: 1 in the first run, 4 in the last.
    ASSERT_TRUE(test::pumpUntil([&] { return shownWidths.size() == static_cast<size_t>(&run - runs + 1); }));
  }
  // The answer refers to local variables of this test, so it has to be removed before they go out
  // of scope.
  ModalHook::setDialogAnswer({});
  // The first three dialogs each belong to another action and show the default.
  EXPECT_EQ(shownWidths, (std::vector<std::string>{"100", "100", "100", "300"}));
  EXPECT_EQ(f.settings.clickPopup().width, 301);
  EXPECT_EQ(f.settings.releasePopup().width, 500);
  EXPECT_EQ(f.settings.endPopup().width, 640);
  // No dialog was opened for this action, so a width other than the default would have leaked from
  // another one.
  EXPECT_EQ(f.settings.overPopup().width, 100);
}

// An address and target typed that a movie could not hold together are refused when the
// page is applied or another mouse action is chosen, with a message naming the action;
// what a project already held passes, for its export to refuse.
// An address the movie cannot hold is refused with the reason, and the field shows the
// stored address again, as a refused number does. Refused while the selector's list
// closes, the box comes once the list has gone (the handler returns first), and the row
// of the refused address stays shown.
TEST(ActionsPageTest, RefusesATypedAddressTheMovieCannotHold) {
  QUILLORA_NEEDS_UI();
  // Address and target come to 66,000 bytes together, though each would fit alone, so the check
  // has to weigh both. With the target "frame" the same address needs 60,005 bytes and two
  // terminators, which fits.
  const std::string tooLong(60000, 'a');
  const std::string target(6000, 't');  // with it, more than the 65,535 bytes of one action
  const std::string refusal(findString(61603).value_or("?"));
  for (const bool bySelector : {false, true}) {
    SCOPED_TRACE(bySelector ? "another row picked" : "applied");
    ActionsPageFixture f;
    ActionsPage::ActionControls& mouse = f.page.mouse();
    pick(f.page, mouse.type, MovieSettings::kGetUrl);
    pick(f.page, mouse.targetType, MovieSettings::kTargetCustom);
    mouse.custom.setText(target.c_str(), true);
    mouse.url.setText(tooLong.c_str(), true);
    // In place before the refused step, because apply may put up its message before it returns.
    test::MessageCatcher catcher;
    if (bySelector) {
      pick(f.page, f.page.selector(), 1);
      EXPECT_TRUE(catcher.messages.empty());
      // The result is not looked at here; if no message comes, the count below fails.
      test::pumpUntil([&] { return !catcher.messages.empty(); });
      EXPECT_EQ(f.page.selector().getCurSel(), 0);
    } else {
      EXPECT_FALSE(f.page.apply(f.document));
    }
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].caption, "Invalid Input");
    EXPECT_EQ(catcher.messages[0].text, refusal);
    EXPECT_EQ(test::controlText(mouse.url), "http://");
    // The type falls back to None together with the address, which is why the action and its
    // target are picked again before the second try.
    EXPECT_EQ(mouse.type.getCurSel(), MovieSettings::kActionNone);
    EXPECT_EQ(f.settings.clickUrl(), "http://");
    // Shortened, it is taken.
    pick(f.page, mouse.type, MovieSettings::kGetUrl);
    pick(f.page, mouse.targetType, MovieSettings::kTargetCustom);
    mouse.custom.setText("frame", true);
    mouse.url.setText(tooLong.c_str(), true);
    EXPECT_TRUE(f.page.apply(f.document));
    EXPECT_EQ(f.settings.clickUrl(), tooLong);
    // Gives a late message the chance to arrive, so that the count really shows the second try
    // raised none.
    test::pumpEvents();
    EXPECT_EQ(catcher.messages.size(), 1u);
  }
  {
    ActionsPageFixture f;
    // Written into the settings and loaded, not typed: the same pair that was refused above must
    // now pass apply unchanged.
    MovieSettings::Action& end = f.settings.action(MovieSettings::kEnd);
    end.type = MovieSettings::kGetUrl;
    end.targetType = MovieSettings::kTargetCustom;
    end.target = target;
    end.url = tooLong;
    f.page.load(f.document);
    test::MessageCatcher catcher;
    EXPECT_TRUE(f.page.apply(f.document));
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_EQ(f.settings.endUrl(), tooLong);
  }
}

// The pop-up link carries the window's settings around the address: settings that make it
// longer than the movie holds keep the dialog open with the message; Cancel keeps the old.
TEST(ActionsPageTest, PopupSettingsThatMakeTheLinkTooLongAreRefused) {
  QUILLORA_NEEDS_UI();
  ActionsPageFixture f;
  MovieSettings::Action& press = f.settings.action(MovieSettings::kClick);
  press.type = MovieSettings::kGetUrl;
  press.targetType = MovieSettings::kTargetPopup;
  // The link just fits: a GetURL action holds it, its empty target and two terminators.
  press.url = std::string(65533 - press.popup.buildOpenScript("").size(), 'a');
  f.page.load(f.document);
  test::MessageCatcher catcher;
  // Stays false if the dialog never opens, so the test cannot pass without the answer having run.
  bool stayedOpen = false;
  ModalHook::setDialogAnswer([&](Dialog& running) {
    auto& dialog = static_cast<PopupSettingsDialog&>(running);
    test::pumpEvents();
    // The default width is 100, so the new one lengthens a link that had no byte to spare.
    dialog.field(PopupSettingsDialog::kWidthId).setText("1000", true);  // one digit more
    wxWindow* ok = running.window()->FindWindow(toWxId(IDOK));
    // Judged while the dialog is running, since it is ended right afterwards: OK was clicked, the
    // message came and the window is still shown.
    stayedOpen = ok && test::gtk::clickButton(ok) &&
                 test::pumpUntil([&] { return !catcher.messages.empty(); }) && running.window()->IsShown();
    // Cancel lets the dialog return and must drop the typed width, as the last check of the stored
    // one confirms.
    running.endDialog(IDCANCEL);
  });
  ASSERT_TRUE(test::gtk::clickButton(f.page.mouse().settings.window()));
  ASSERT_TRUE(test::pumpUntil([&] { return !catcher.messages.empty(); }));
  // Removed while the catcher and the flag it refers to still exist.
  ModalHook::setDialogAnswer({});
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(catcher.messages[0].text, findString(61603).value_or("?"));
  EXPECT_EQ(f.settings.clickPopup().width, 100);
}

}  // namespace
