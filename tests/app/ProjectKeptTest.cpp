// What the main window shows, previews and saves is the project as the person left it:
// opening another project, looking at its items and previewing changes nothing of it;
// start times follow every change in the list, the file and the movie alike; a change taken
// back is saved as it was; the Effects tree gives an item back its own effect; letters a
// movie cannot hold are refused, never stored as "?"; a new project carries nothing of the
// last one; the text box keeps its size; a save never writes over a change another program
// made to the file unasked. Real keys and clicks.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/StepTableEffect.h"
#include "effects/exit_entrance/SpeedClipEffect.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/XInput.h"
#include "foundation/util/ReplacingFile.h"
#include "foundation/util/StringTable.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

std::string keptFileText(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

// Where two files part, with some text around it; empty when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at < 60 ? 0 : at - 60;
  return "...\n" + a.substr(from, 120) + "\n...\n" + b.substr(from, 120);
}

std::unique_ptr<TextEffect> exitEffect(const char* name) {
  for (const auto& effect : EffectRegistry::instance().exitEffects()) {
    if (effect->name == name) return effect->clone();
  }
  ADD_FAILURE() << name;
  return nullptr;
}

// The field takes the text as pasted, and Tab leaves it.
void typeAndTab(EditField& field, const std::string& text) {
  ASSERT_TRUE(test::focusWindow(field.window()));
  field.setText(text.c_str(), true);
  ASSERT_TRUE(test::gtk::pressKey(field.window(), WXK_TAB));
  test::pumpEvents();
}

void clickOn(Control& control) {
  ASSERT_TRUE(test::gtk::clickButton(control.window()));
  test::pumpEvents();
}

// The list's row chosen with the arrow keys, the focus on the list.
void pickByKeys(DropDownList& list, int row) {
  ASSERT_TRUE(test::focusWindow(list.window()));
  for (int presses = 0; list.getCurSel() != row && presses < 8; ++presses) {
    ASSERT_TRUE(test::gtk::pressKey(list.window(), list.getCurSel() < row ? WXK_DOWN : WXK_UP));
    test::pumpEvents();
  }
  ASSERT_EQ(list.getCurSel(), row);
}

// The main window's tab, chosen with Ctrl+Page Down and Up, the focus on the tabs.
void showPage(MainFrame& frame, int page) {
  wxWindow* tabs = frame.tabs().window();
  ASSERT_TRUE(test::focusWindow(tabs));
  for (int presses = 0; frame.tabs().getCurSel() != page && presses < 4; ++presses) {
    ASSERT_TRUE(
        test::gtk::pressKey(tabs, frame.tabs().getCurSel() < page ? WXK_PAGEDOWN : WXK_PAGEUP, false, true));
    test::pumpEvents();
  }
  ASSERT_EQ(frame.tabs().getCurSel(), page);
}

// A change as the person makes it on a page of the main window, and the way back.
struct ChangedBack {
  const char* what;
  int page;
  std::function<void()> change;
  std::function<void()> back;
};

ChangedBack typedAndBack(const char* what, int page, std::function<EditField&()> field, std::string typed) {
  auto shown = std::make_shared<std::string>();
  return {what, page,
          [field, shown, typed] {
            *shown = test::controlText(field());
            typeAndTab(field(), typed);
          },
          [field, shown] { typeAndTab(field(), *shown); }};
}

ChangedBack clickedTwice(const char* what, int page, Control& box) {
  return {what, page, [&box] { clickOn(box); }, [&box] { clickOn(box); }};
}

// A choice that opens a field, and the field typed into; back, the field first.
ChangedBack chosenAndTyped(const char* what, int page, std::function<void()> choose,
                           std::function<void()> chooseBack, EditField& field, std::string typed) {
  auto shown = std::make_shared<std::string>();
  return {what, page,
          [choose, &field, shown, typed] {
            *shown = test::controlText(field);
            choose();
            typeAndTab(field, typed);
          },
          [chooseBack, &field, shown] {
            typeAndTab(field, *shown);
            chooseBack();
          }};
}

struct KeptItem {
  const char* text;
  const char* effect;
  std::function<void(TextItem&)> tweak;
};

// The project as the program writes it, from items made with the registry's effects.
void writeKeptProject(MainFrame& frame, const fs::path& path, const std::vector<KeptItem>& items,
                      const std::function<void(MovieSettings&)>& settings = {}) {
  frame.newProject();
  TextDocument& document = frame.document();
  if (settings) settings(document.movieSettings());
  for (const KeptItem& made : items) {
    auto item = std::make_unique<TextItem>();
    item->setText(made.text);
    const TextEffect* effect = EffectRegistry::instance().findEntrance(made.effect);
    ASSERT_NE(effect, nullptr) << made.effect;
    item->setEffect(effect->clone());
    if (made.tweak) made.tweak(*item);
    document.insertItem(std::move(item), document.itemCount());
  }
  frame.loadPages();
  ASSERT_TRUE(frame.writeProject(PathString(path.string())));
}

void openWithKeys(MainFrame& frame, test::SystemAnswers& answers, const fs::path& path) {
  answers.paths = {path};
  test::pressCommandKey(frame.window(), 'o');
  ASSERT_EQ(frame.projectPath().str(), path.string());
}

// The program's window with its keys, and answers to its dialogs.
struct KeptWindow {
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  test::ProgramKeys keys{fixture.frame};
  MainFrame& frame = fixture.frame;
};

// The text with every occurrence of each pair's first text replaced by its second.
std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  }
  return text;
}

const TextEffect* shownEffect(MainFrame& frame) {
  return frame.effectsWindow().fxProperties().shownEffect();
}

}  // namespace

TEST(ProjectKept, OpeningAnotherProjectShowsItsOwnEffectsAndLooksChangeNothing) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path a = test::scratchFolder() / "a.qlp", b = test::scratchFolder() / "b.qlp";
  writeKeptProject(frame, a, {{"one", "Fade In", {}}, {"ball", "Ball", {}}, {"three", "Fade In", {}}});
  // B's second item holds values its fields show rounded, a text of two lines and its
  // effect's own delay; the third starts after it.
  writeKeptProject(frame, b,
                   {{"first", "Fade In", {}},
                    {"bounces\r\nin", "Bounce",
                     [](TextItem& item) {
                       item.setStartTime(1234);
                       item.setDuration(777);
                       item.setRotation(12.34);
                       item.setScaleX(150.5);
                       item.effect()->applyDelayMs = 123;
                     }},
                    {"last", "Fade In", [](TextItem& item) { item.setStartAfterPrevious(true); }}},
                   // Actions shown otherwise than stored: a pause in thousandths, an
                   // address with a letter of the code page, a target the list names.
                   [](MovieSettings& settings) {
                     settings.setStartAction(MovieSettings::kPlayAfterPause);
                     settings.setPauseTime(1234);
                     MovieSettings::Action& end = settings.action(MovieSettings::kEnd);
                     end.type = MovieSettings::kGetUrl;
                     end.url = "http://example.com/caf\xE9";
                     end.targetType = MovieSettings::kTargetSelf;
                     end.target = "frame1";
                   });
  const std::string stored = keptFileText(b);

  openWithKeys(frame, answers, a);
  TextPage& page = frame.textPage();
  ASSERT_TRUE(test::pointerClickRow(page.list(), 1));
  ASSERT_EQ(page.selectedIndex(), 1);
  ASSERT_NE(shownEffect(frame), nullptr);
  EXPECT_EQ(shownEffect(frame)->name, "Ball");

  openWithKeys(frame, answers, b);
  ASSERT_EQ(page.selectedIndex(), 1);
  ASSERT_NE(shownEffect(frame), nullptr);
  EXPECT_EQ(shownEffect(frame)->name, "Bounce");
  EXPECT_EQ(frame.effectsWindow().currentEffect(), shownEffect(frame));
  test::pressCommandKey(frame.window(), 'p');
  ASSERT_TRUE(fs::exists(frame.previewPath().str()));
  // Looking at every row and previewing again changes nothing either.
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(test::pointerClickRow(page.list(), row));
  test::pressCommandKey(frame.window(), 'p');
  test::pressCommandKey(frame.window(), 's');
  EXPECT_TRUE(keptFileText(b) == stored) << keptFileText(b);
  EXPECT_EQ(frame.document().item(1)->effect()->name, "Bounce");
}

// Item 2 and 3 start after their previous ones. Whatever the first item's text becomes,
// the list, the saved project and the exported movie use the same start times.
TEST(ProjectKept, StartTimesFollowEveryChangeInTheListTheFileAndTheMovie) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path project = test::scratchFolder() / "chain.qlp";
  const fs::path movie = test::scratchFolder() / "chain.swf";
  auto after = [](TextItem& item) { item.setStartAfterPrevious(true); };
  writeKeptProject(frame, project,
                   {{"Hi", "Fade In", {}}, {"Two", "Fade In", after}, {"Three", "Fade In", after}});
  TextPage& page = frame.textPage();
  const std::string longText(9500, 'w');
  for (const std::string& first : {longText, std::string("Hi"), std::string("Hello, a longer hi")}) {
    SCOPED_TRACE(first.size());
    ASSERT_TRUE(test::pointerClickRow(page.list(), 0));
    ASSERT_EQ(page.selectedIndex(), 0);
    test::focusWindow(page.textField().window());
    page.textField().setText(first.c_str(), true);  // pasted
    ASSERT_TRUE(test::gtk::pressKey(page.textField().window(), WXK_TAB));
    test::pumpEvents();
    test::pressCommandKey(frame.window(), 'p');
    test::pressCommandKey(frame.window(), 's');
    answers.paths = {movie};
    test::pressCommandKey(frame.window(), 'e');

    const TextDocument& document = frame.document();
    ASSERT_EQ(document.item(0)->text().size(), first.size());
    const std::string saved = keptFileText(project);
    const test::ReadMovie read(movie);
    const DefineSpriteTag* text = test::textSprite(read);
    ASSERT_NE(text, nullptr);
    size_t searchFrom = 0;
    for (int i = 0; i < 3; ++i) {
      const TextItem& item = *document.item(i);
      if (i > 0) {
        const TextItem& previous = *document.item(i - 1);
        EXPECT_EQ(item.startTime(), previous.startTime() + previous.totalMs(true)) << i;
      }
      EXPECT_EQ(test::listCell(page.list(), i, 2), item.formatStartTime()) << i;
      const std::string attribute = "start_time=\"" + std::to_string(item.startTime()) + "\"";
      const size_t at = saved.find(attribute, searchFrom);
      EXPECT_NE(at, std::string::npos) << attribute;
      searchFrom = at == std::string::npos ? searchFrom : at;
      EXPECT_EQ(test::itemPlacement(*text, "FX_" + std::to_string(i)).frame,
                item.effect()->msToFrames(item.startTime()))
          << i;
    }
  }
}

TEST(ProjectKept, NewGivesTheDefaultMovieSettingsAndOpenTheFilesOwn) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path stranger = test::scratchFolder() / "stranger.qlp";
  const fs::path bare = test::scratchFolder() / "bare.qlp";
  MovieSettings& settings = frame.document().movieSettings();
  settings.setEndAction(MovieSettings::kGetUrl);
  settings.action(MovieSettings::kEnd).url = "http://stranger.example/end";
  settings.action(MovieSettings::kClick).type = MovieSettings::kGetUrl;
  settings.action(MovieSettings::kClick).url = "http://stranger.example/press";
  frame.loadPages();
  ASSERT_TRUE(frame.writeProject(PathString(stranger.string())));
  std::ofstream(bare, std::ios::binary)
      << "<xml version=\"1.0\">\n<quillora version_major=\"1\" version_minor=\"120\" platform=\"win\">\n"
         "<text_data width=\"320\" height=\"240\" >\n<text_items>\n</text_items>\n</text_data>\n"
         "</quillora>\n</xml>\n";

  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"New", [&] { test::pressCommandKey(frame.window(), 'n'); }},
      {"a file without actions", [&] { openWithKeys(frame, answers, bare); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    openWithKeys(frame, answers, stranger);
    ASSERT_EQ(frame.document().movieSettings().endUrl(), "http://stranger.example/end");
    answers.messages.clear();
    step.act();
    EXPECT_TRUE(frame.document().movieSettings() == MovieSettings());
    EXPECT_EQ(frame.actionsPage().end().type.getCurSel(), MovieSettings::kActionNone);
    // Nothing differs from a new project: New asks nothing.
    answers.messages.clear();
    test::pressCommandKey(frame.window(), 'n');
    EXPECT_TRUE(answers.messages.empty());
  }
}

// Each change is saved, then taken back and saved again: the second file is the first, byte
// for byte, on every page and in FX Properties; a value the page shows otherwise (the
// picture size 0 of a project without one) is never written back.
TEST(ProjectKept, EveryChangeTakenBackSavesTheFileAsItWas) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  const fs::path project = test::scratchFolder() / "changed-back.qlp";
  writeKeptProject(frame, project, {{"one", "Fade In", {}}, {"two", "Fade In", {}}});
  // Made elsewhere: no picture, and its size 0, which the page cannot show.
  std::string first = keptFileText(project);
  for (const auto& [attribute, value] :
       {std::pair{"bgimage_width=\"", "0"}, std::pair{"bgimage_height=\"", "0"},
        std::pair{"bgimage_scaletofit=\"", "false"}}) {
    const size_t at = first.find(attribute);
    ASSERT_NE(at, std::string::npos) << attribute;
    const size_t start = at + std::string(attribute).size();
    first.replace(start, first.find('"', start) - start, value);
  }
  std::ofstream(project, std::ios::binary) << first;
  openWithKeys(frame, window.answers, project);
  window.answers.messages.clear();  // nothing to save before the file is opened
  TextPage& text = frame.textPage();
  ASSERT_TRUE(test::pointerClickRow(text.list(), 0));
  test::pressCommandKey(frame.window(), 's');
  ASSERT_EQ(firstDifference(keptFileText(project), first), "");

  DocumentPage& document = frame.documentPage();
  ActionsPage& actions = frame.actionsPage();
  ActionsPage::ActionControls& mouse = actions.mouse();
  ActionsPage::ActionControls& end = actions.end();
  auto field = [](EditField& f) { return [&f]() -> EditField& { return f; }; };
  const ChangedBack cases[] = {
      typedAndBack("text", 0, field(text.textField()), "one more"),
      typedAndBack("tracking", 0, field(text.trackingField()), "25"),
      typedAndBack("alpha", 0, field(text.alphaField()), "128"),
      typedAndBack("rotation", 0, field(text.rotationField()), "12.5"),
      typedAndBack("start time", 0, field(text.startTimeField()), "1.5"),
      typedAndBack("scale", 0, field(text.scaleXField()), "150"),
      clickedTwice("align to document", 0, text.alignToDocument()),
      chosenAndTyped(
          "loop", 0, [&] { clickOn(text.radio(TextPage::kLoopId)); },
          [&] { clickOn(text.radio(TextPage::kPlayOnceId)); }, text.loopCountField(), "3"),
      typedAndBack(
          "effect delay", 0,
          [&frame]() -> EditField& { return *frame.effectsWindow().fxProperties().shownEffect()->delayEdit; },
          "0.75"),
      typedAndBack("width", 1, field(document.widthField()), "400"),
      typedAndBack("frame rate", 1, field(document.fpsField()), "24"),
      clickedTwice("compress", 1, document.compress()),
      clickedTwice("pad frames", 1, document.padFrames()),
      chosenAndTyped(
          "play after pause", 2, [&] { clickOn(actions.startRadio(MovieSettings::kPlayAfterPause)); },
          [&] { clickOn(actions.startRadio(MovieSettings::kPlayAutomatically)); }, actions.pauseField(),
          "1.5"),
      chosenAndTyped(
          "press opens an address", 2, [&] { pickByKeys(mouse.type, MovieSettings::kGetUrl); },
          [&] { pickByKeys(mouse.type, MovieSettings::kActionNone); }, mouse.url,
          "https://example.com/Press?a=1&b=2"),
      {"press is a clickTAG", 2, [&] { pickByKeys(mouse.type, MovieSettings::kClickTag); },
       [&] { pickByKeys(mouse.type, MovieSettings::kActionNone); }},
      chosenAndTyped(
          "the end opens an address", 2, [&] { pickByKeys(end.type, MovieSettings::kGetUrl); },
          [&] { pickByKeys(end.type, MovieSettings::kActionNone); }, end.url, "https://example.com/End"),
  };
  for (const ChangedBack& c : cases) {
    SCOPED_TRACE(c.what);
    showPage(frame, c.page);
    c.change();
    test::pressCommandKey(frame.window(), 's');
    EXPECT_NE(keptFileText(project), first);
    c.back();
    test::pressCommandKey(frame.window(), 's');
    EXPECT_EQ(firstDifference(keptFileText(project), first), "");
  }
  // Taken back before a save: a field the item takes when it is left compares with what the
  // item then holds.
  showPage(frame, 0);
  for (EditField* typed : {&text.trackingField(), &text.alphaField()}) {
    const std::string shown = test::controlText(*typed);
    typeAndTab(*typed, "7");
    typeAndTab(*typed, shown);
  }
  test::pressCommandKey(frame.window(), 's');
  EXPECT_EQ(firstDifference(keptFileText(project), first), "");
  for (const test::ShownMessage& message : window.answers.messages) ADD_FAILURE() << message.text;
}

// "Scale to fit document" ticked and taken back leaves the picture's size as the file holds
// it, 0 by 0 (the picture's own size, which no one may type) among them, whether or not a
// save or an export applied the page between the clicks (the picture then took the movie's
// size). Clicks and keys through the X server.
TEST(ProjectKept, ScaleToFitTakenBackKeepsThePicturesOwnSize) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no X server input";
  KeptWindow window;
  MainFrame& frame = window.frame;
  const fs::path folder = test::scratchFolder();
  const fs::path picture = folder / "scaled.png";
  std::ofstream(picture) << "picture";
  const fs::path project = folder / "scaled.qlp", movie = folder / "scaled.swf";
  CheckBox& scale = frame.documentPage().scaleToFit();
  const auto clickScale = [&] {
    ASSERT_TRUE(test::x::click(scale.window()));
    test::settleInput();
  };
  const auto key = [&](const char* keys) {
    ASSERT_TRUE(test::x::key(keys));
    test::settleInput();
  };
  const struct {
    const char* how;
    std::function<void()> between;  // what the person does with the box ticked
    bool applied;                   // whether that puts the page into the document
  } applies[] = {
      {"nothing between", [] {}, false},
      {"another page shown",
       [&] {
         showPage(frame, 0);
         showPage(frame, 1);
       },
       false},
      {"saved", [&] { key("ctrl+s"); }, true},
      {"exported",
       [&] {
         window.answers.paths = {movie};
         key("ctrl+e");
       },
       true},
  };
  for (const auto& [width, height] : {std::pair{64, 48}, std::pair{0, 0}}) {
    for (const auto& applied : applies) {
      const std::string ownSize = std::to_string(width) + " by " + std::to_string(height);
      SCOPED_TRACE(ownSize + ", " + applied.how);
      frame.newProject();
      TextDocument& document = frame.document();
      document.setMovieSize(400, 200);
      document.setBackgroundImageSource(PathString(picture.string()));
      document.setBackgroundImageUse(true);
      document.restoreBackgroundImageSize(width, height);
      document.setBackgroundImageScaleToFit(false);
      frame.loadPages();
      ASSERT_TRUE(frame.writeProject(PathString(project.string())));
      const std::string first = keptFileText(project);
      const std::string stored =
          "bgimage_width=\"" + std::to_string(width) + "\" bgimage_height=\"" + std::to_string(height) + "\"";
      ASSERT_NE(first.find(stored), std::string::npos) << first;
      openWithKeys(frame, window.answers, project);
      window.answers.messages.clear();  // nothing to save before the file is opened
      showPage(frame, 1);

      clickScale();
      ASSERT_TRUE(scale.isChecked());
      EXPECT_EQ(test::controlText(frame.documentPage().imageWidthField()), "400");
      applied.between();
      if (applied.applied) {
        EXPECT_TRUE(frame.document().backgroundImageScaleToFit());
        EXPECT_EQ(frame.document().backgroundImageWidth(), 400);
        EXPECT_EQ(frame.document().backgroundImageHeight(), 200);
      }
      clickScale();
      ASSERT_FALSE(scale.isChecked());
      EXPECT_EQ(test::controlText(frame.documentPage().imageWidthField()), std::to_string(width));
      EXPECT_EQ(test::controlText(frame.documentPage().imageHeightField()), std::to_string(height));
      // The person tabs through the fields, leaving them as they show.
      for (EditField* field :
           {&frame.documentPage().imageWidthField(), &frame.documentPage().imageHeightField()}) {
        ASSERT_TRUE(test::focusWindow(field->window()));
        ASSERT_TRUE(test::gtk::pressKey(field->window(), WXK_TAB));
        test::settleInput();
      }
      key("ctrl+s");
      EXPECT_EQ(firstDifference(keptFileText(project), first), "");
      for (const test::ShownMessage& message : window.answers.messages) ADD_FAILURE() << message.text;
      window.answers.messages.clear();
    }
  }
}

// The item's own effect chosen again in the Effects tree, by a click and by the arrow keys
// (the row above and back, the next effect and back), keeps the item's values bit for bit:
// delays the panel shows rounded, an exit effect's delay, and negative distances, which
// only a project file holds. The file and the movie stay as they were.
TEST(ProjectKept, GoingThroughTheEffectsTreeKeepsTheItemsOwnEffect) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  preferences().autoPreview = Preferences::kAutoPreviewNone;  // the tests' window has no player
  const fs::path folder = test::scratchFolder();
  const fs::path project = folder / "tree.qlp", before = folder / "before.swf", after = folder / "after.swf";
  writeKeptProject(frame, project,
                   {{"fade", "Fade In",
                     [](TextItem& item) {
                       TextEffect& fade = *item.effect();
                       fade.applyDelayMs = 123;
                       dynamic_cast<SpeedClipEffect&>(fade).speedMs = 5;
                       fade.outEffect = exitEffect("Fade Out");
                       fade.outEffect->applyDelayMs = 5;
                     }},
                    {"long", "Fade In", [](TextItem& item) { item.effect()->applyDelayMs = 1234; }},
                    {"split", "Fall Split Off",
                     [](TextItem& item) { dynamic_cast<StepTableEffect&>(*item.effect()).distance = -40; }},
                    {"bounce", "Bounce Split", [](TextItem& item) {
                       dynamic_cast<BounceSplitEffect&>(*item.effect()).dropDistance = -80;
                     }}});
  const std::string stored = keptFileText(project);
  ASSERT_NE(stored.find("apply_delay=\"123\""), std::string::npos) << stored;
  ASSERT_NE(stored.find("distance=\"-40\""), std::string::npos) << stored;
  ASSERT_NE(stored.find("drop_distance=\"-80\""), std::string::npos) << stored;
  window.answers.paths = {before};
  test::pressCommandKey(frame.window(), 'e');

  TextPage& page = frame.textPage();
  EffectTreeView& tree = frame.effectsWindow().tree();
  for (int row = 0; row < frame.document().itemCount(); ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(test::pointerClickRow(page.list(), row));
    const std::string name = frame.document().item(row)->effect()->name;
    test::clickTreeItem(tree, tree.findEffect(name));
    ASSERT_TRUE(test::focusWindow(tree.window()));
    for (int key : {WXK_UP, WXK_DOWN, WXK_DOWN, WXK_UP}) {
      ASSERT_TRUE(test::gtk::pressKey(tree.window(), key));
      test::pumpEvents();
    }
    ASSERT_EQ(frame.effectsWindow().currentEffect(), tree.entryOf(tree.findEffect(name))->effect());
    test::pressCommandKey(frame.window(), 's');
    EXPECT_EQ(firstDifference(keptFileText(project), stored), "");
    for (const test::ShownMessage& message : window.answers.messages) ADD_FAILURE() << message.text;
  }
  window.answers.paths = {after};
  test::pressCommandKey(frame.window(), 'e');
  EXPECT_EQ(test::readFileBytes(after), test::readFileBytes(before));
}

// Letters the movie cannot hold are refused at the apply, named in the box; the field keeps
// what was typed, even when another row is clicked, and nothing is stored until the person
// changes it.
TEST(ProjectKept, LettersTheMovieCannotHoldAreRefusedByName) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  const fs::path project = test::scratchFolder() / "letters.qlp";
  writeKeptProject(frame, project, {{"one", "Fade In", {}}, {"two", "Fade In", {}}});
  const std::string stored = keptFileText(project);
  TextPage& page = frame.textPage();
  EditField& field = page.textField();
  ASSERT_TRUE(test::pointerClickRow(page.list(), 0));
  const std::string typed = "Caf\u00e9 \u00fcber 5\u20ac \u2014 \u4e2d\u6587";
  ASSERT_TRUE(test::focusWindow(field.window()));
  field.setUtf8Text(typed, true);
  std::vector<test::ShownMessage>& messages = window.answers.messages;
  messages.clear();

  test::pressCommandKey(frame.window(), 's');
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Invalid Input");
  // Each letter by its code too: a screen without a font for it shows a box.
  EXPECT_EQ(messages[0].utf8Text,
            "A movie cannot hold these letters of the text: U+4E2D \u4e2d, U+6587 \u6587. Please remove them "
            "or type others in their place.");
  EXPECT_EQ(keptFileText(project), stored);
  EXPECT_EQ(field.getUtf8Text(), typed);

  // Another row: one box, and the item stays shown with what was typed.
  ASSERT_TRUE(test::pointerClickRow(page.list(), 1));
  test::settleInput();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(page.selectedIndex(), 0);
  EXPECT_EQ(field.getUtf8Text(), typed);
  EXPECT_EQ(test::listCell(page.list(), 0, 0), "one");
  EXPECT_EQ(frame.document().item(0)->text(), "one");

  // A long paste names its first twenty letters; an ellipsis stands for the rest.
  std::string many;
  std::string named;
  for (int i = 0; i < 22; ++i) {
    // U+4E00 and on: E4 B8 80 and on in UTF-8.
    const std::string utf8{'\xE4', '\xB8', static_cast<char>(0x80 + i)};
    many += utf8;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", 0x4E00 + i);
    if (i < 20) named += (i == 0 ? "" : ", ") + std::string(code) + utf8;
  }
  field.setUtf8Text(many, true);
  test::pressCommandKey(frame.window(), 's');
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2].utf8Text, "A movie cannot hold these letters of the text: " + named +
                                      ", \u2026. Please remove them or type others in their place.");

  field.setUtf8Text("Caf\u00e9 \u00fcber 5\u20ac \u2014", true);
  test::pressCommandKey(frame.window(), 's');
  EXPECT_EQ(messages.size(), 3u);
  EXPECT_EQ(frame.document().item(0)->text(),
            "Caf\xE9 \xFC"
            "ber 5\x80 \x97");
  EXPECT_NE(keptFileText(project), stored);
  test::keepScreenshot(frame.window(), "letters-taken");
}

// A screen whose fonts are drawn at 72 dots per inch instead of 96: a height taken from
// the font set the time before then shrinks by a quarter at every selection.
struct ScreenAt72Dpi {
  void* settings = nullptr;
  int before = 0;
  ScreenAt72Dpi() {
    using test::gtk::symbol;
    auto settingsOf = symbol<void* (*)()>("gtk_settings_get_default");
    auto get = symbol<void (*)(void*, const char*, ...)>("g_object_get");
    auto set = symbol<void (*)(void*, const char*, ...)>("g_object_set");
    settings = settingsOf && get && set ? settingsOf() : nullptr;
    if (!settings) return;
    get(settings, "gtk-xft-dpi", &before, nullptr);
    set(settings, "gtk-xft-dpi", 72 * 1024, nullptr);
  }
  ~ScreenAt72Dpi() {
    if (settings)
      test::gtk::symbol<void (*)(void*, const char*, ...)>("g_object_set")(settings, "gtk-xft-dpi", before,
                                                                           nullptr);
  }
};

// The text box shows every item's text at the box's own text height, whatever the font.
TEST(ProjectKept, TheTextBoxKeepsItsTextHeight) {
  QUILLORA_NEEDS_UI();
  ScreenAt72Dpi screen;
  test::MainWindowFixture fixture;
  MainFrame& frame = fixture.frame;
  const fs::path project = test::scratchFolder() / "fonts.qlp";
  auto font = [](const char* face, int size) {
    return [face, size](TextItem& item) {
      item.font().font.setFaceName(face);
      item.font().font.setSize(size);
    };
  };
  writeKeptProject(frame, project,
                   {{"small", "Fade In", font("Times New Roman", 8)},
                    {"large", "Fade In", font("Courier New", 72)},
                    {"mid", "Fade In", font("Verdana", 24)}});
  TextPage& page = frame.textPage();
  // Each item's face has its own proportions: an item's text is as high each time it is shown.
  int first[3] = {};
  for (int round = 0; round < 12; ++round) {
    const int row = round % 3;
    ASSERT_TRUE(test::pointerClickRow(page.list(), row));
    const int height = page.textField().window()->GetCharHeight();
    if (round < 3) {
      first[row] = height;
      EXPECT_GT(height, 6) << row;
    } else {
      EXPECT_EQ(height, first[row]) << round;
    }
  }
  test::keepScreenshot(frame.window(), "text-box-after-ten-selections");
}

// Preview Text with no item selected says what to do, from its key as from its button.
TEST(ProjectKept, PreviewTextWithoutASelectedItemSaysSo) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  writeKeptProject(frame, test::scratchFolder() / "one.qlp", {{"one", "Fade In", {}}});
  ASSERT_EQ(frame.textPage().selectedIndex(), -1);
  answers.messages.clear();
  test::pressCommandKey(frame.window(), 'P', true);
  ASSERT_EQ(answers.messages.size(), 1u);
  EXPECT_EQ(answers.messages[0].text, findString(61440).value_or("?"));
  EXPECT_FALSE(fs::exists(frame.previewPath().str()));
}

// A project from elsewhere, opened and saved at once, keeps what it holds: only what the
// reader makes right changes, and a second open and save writes the same bytes again.
// Each project is the program's own file with values only another program or a hand
// writes; the expected file is that project with the reader's corrections.
TEST(ProjectKept, OpeningAndSavingAtOnceKeepsWhatTheProjectHolds) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  using Edits = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* name;
    std::vector<KeptItem> items;
    // From the program's file to the project opened, and from that to the file expected.
    Edits made;
    Edits expected;
    std::vector<std::string> messages;
  } cases[] = {
      // Negative and far distances, whatever their effect, as the file holds them.
      {"negative and far distances",
       {{"off", "Fall Split Off", {}},
        {"thru", "Fall Split Thru", {}},
        {"stretch", "Bounce Stretch", {}},
        {"split", "Bounce Split", {}},
        {"far", "Bounce Split",
         [](TextItem& item) { dynamic_cast<BounceSplitEffect&>(*item.effect()).dropDistance = 101; }}},
       {{"distance=\"50\"", "distance=\"-28\""},
        {"drop_distance=\"100\"", "drop_distance=\"-80\""},
        {"drop_distance=\"101\"", "drop_distance=\"99999\""}},
       {},
       {}},
      // Letters of the code page's 0x80-0x9F row as other programs write them, and
      // letters it has not got, which read as "?" and are counted once.
      {"character references",
       {{"5 euros", "Fade In", {}}},
       {{"5 euros", "5&#x20ac; \xE2\x82\xAC &#x2122; caf&#xe9; &#x4e2d;&#x6587; &#x1f600;"}},
       {{"&#x20ac; \xE2\x82\xAC &#x2122;", "&#x80; &#x80; &#x99;"}, {"&#x4e2d;&#x6587; &#x1f600;", "?? ?"}},
       {"Warning: Letters of this project that a movie cannot hold were read as \"?\": 3 in all (U+4E2D "
        "\u4e2d, U+6587 \u6587, U+1F600 \U0001F600). Saving over the project file stores \"?\" in their "
        "place "
        "for good; Save As keeps the file as it is."}},
      // An exit effect nothing is registered under is skipped; the item keeps its own.
      {"unknown exit effect",
       {{"out", "Fade In", {}}},
       {{"<text_fx name=\"[None]\"", "<text_fx name=\"Vanish Sideways\" speed=\"300\""}},
       {{"<text_fx name=\"Vanish Sideways\" speed=\"300\"", "<text_fx name=\"[None]\""}},
       {}},
      // A picture size of 0 (no picture) stays 0: the page's disabled size fields are
      // not written back.
      {"picture size 0",
       {{"plain", "Fade In", {}}},
       {{"bgimage_width=\"320\" bgimage_height=\"240\"", "bgimage_width=\"0\" bgimage_height=\"0\""}},
       {},
       {}},
      // A value out of its range, or a word in another letter case, is ignored: the document
      // and the item keep their own. A font size of 0 would draw nothing: it is 1.
      {"values just outside their ranges",
       {{"out", "Fade In", [](TextItem& item) { item.font().font.setSize(24); }}},
       {{"width=\"320\" height=\"240\" fps=\"12\"", "width=\"2001\" height=\"0\" fps=\"121\""},
        {"font_size=\"24\"", "font_size=\"0\""},
        {"alpha=\"255\" x=\"0\"", "alpha=\"256\" x=\"5001\""},
        {"halign=\"left\"", "halign=\"Left\""},
        {"leading=\"0\"", "leading=\"5001\""},
        {"loop_count=\"1\"", "loop_count=\"-1\""}},
       {{"width=\"2001\" height=\"0\" fps=\"121\"", "width=\"320\" height=\"240\" fps=\"12\""},
        {"font_size=\"0\"", "font_size=\"1\""},
        {"alpha=\"256\" x=\"5001\"", "alpha=\"255\" x=\"0\""},
        {"halign=\"Left\"", "halign=\"left\""},
        {"leading=\"5001\"", "leading=\"0\""}},
       {}},
      // At the edges of their ranges values are kept, and the frame rate's fraction.
      {"values at the edges of their ranges",
       {{"edge", "Fade In", {}}},
       {{"width=\"320\" height=\"240\" fps=\"12\"", "width=\"2000\" height=\"10\" fps=\"29.97\""},
        {"alpha=\"255\" x=\"0\" y=\"0\"", "alpha=\"0\" x=\"5000\" y=\"-5000\""},
        {"leading=\"0\" tracking=\"0\"", "leading=\"-5000\" tracking=\"5000\""},
        {"halign=\"left\"", "halign=\"right\""},
        {"loop_count=\"1\"", "loop_count=\"0\""}},
       // The publish settings take the stage size.
       {{"orig_width=\"320\" orig_height=\"240\"", "orig_width=\"2000\" orig_height=\"10\""},
        {"swf_width=\"320\" swf_height=\"240\"", "swf_width=\"2000\" swf_height=\"10\""}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path project = test::scratchFolder() / (std::string(c.name) + ".qlp");
    writeKeptProject(frame, project, c.items);
    const std::string opened = replaced(keptFileText(project), c.made);
    std::ofstream(project, std::ios::binary | std::ios::trunc) << opened;

    // What the open says, apart from the question whether to save the project before.
    auto openSays = [&] {
      answers.messages.clear();
      openWithKeys(frame, answers, project);
      std::vector<std::string> said;
      for (const auto& message : answers.messages) {
        if (message.caption != "Save changes") said.push_back(message.caption + ": " + message.utf8Text);
      }
      return said;
    };
    EXPECT_EQ(openSays(), c.messages);
    // Where letters were read as "?", the save asks first: the answers' No is Replace.
    test::pressCommandKey(frame.window(), 's');
    const std::string saved = keptFileText(project);
    EXPECT_EQ(firstDifference(saved, replaced(opened, c.expected)), "");

    EXPECT_EQ(openSays(), std::vector<std::string>{});
    test::pressCommandKey(frame.window(), 's');
    EXPECT_TRUE(keptFileText(project) == saved) << keptFileText(project);
  }
}

// A project holds letters a movie cannot hold (written by another tool): they were read
// as "?", and saving over the file they came from would lose them for good. Every save that
// would write over it asks first: Cancel (Ctrl+S, or Exit and Save) loses nothing and
// leaves the program open, Save As keeps the file as it is, Replace stores the "?". Once
// replaced, the file holds nothing to lose and nothing is asked.
TEST(ProjectKept, SavingOverLettersReadAsQuestionMarksAsksFirst) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path project = test::scratchFolder() / "welcome.qlp";
  const fs::path copy = project.parent_path() / "copy.qlp";
  writeKeptProject(frame, project, {{"Welcome", "Fade In", {}}});
  // U+6B22 U+8FCE U+5149 U+4E34, then " Welcome".
  const std::string chinese = "\xE6\xAC\xA2\xE8\xBF\x8E\xE5\x85\x89\xE4\xB8\xB4";
  const std::string held = replaced(keptFileText(project), {{"\"Welcome\"", "\"" + chinese + " Welcome\""}});
  std::ofstream(project, std::ios::binary | std::ios::trunc) << held;
  const std::string letters =
      "4 in all (U+6B22 \xE6\xAC\xA2, U+8FCE \xE8\xBF\x8E, U+5149 \xE5\x85\x89, U+4E34 "
      "\xE4\xB8\xB4)";

  // The project just written is let go (the question whether to save it first says No).
  answers.messages.clear();
  openWithKeys(frame, answers, project);
  ASSERT_EQ(answers.messages.size(), 2u);
  EXPECT_EQ(answers.messages[0].caption, "Save changes");
  EXPECT_EQ(
      answers.messages[1].utf8Text,
      "Letters of this project that a movie cannot hold were read as \"?\": " + letters +
          ". Saving over the project file stores \"?\" in their place for good; Save As keeps the file as "
          "it is.");
  const std::string question =
      "The project file " + project.string() +
      " holds letters a movie cannot hold, read as \"?\": " + letters +
      ". Saving over it stores \"?\" in their place for good. Save As keeps the file "
      "as it is and saves the project under another name; Replace saves over it all "
      "the same.";
  // What a save said, the question's answers and file dialogs used up.
  auto saving = [&](std::function<void()> save, std::deque<int> boxAnswers, std::deque<fs::path> paths = {}) {
    answers.messages.clear();
    answers.boxAnswers = std::move(boxAnswers);
    answers.paths = std::move(paths);
    save();
    EXPECT_TRUE(answers.boxAnswers.empty());
    EXPECT_TRUE(answers.paths.empty());
    std::vector<std::string> said;
    for (const auto& message : answers.messages) said.push_back(message.caption + ": " + message.utf8Text);
    return said;
  };
  const auto ctrlS = [&] { test::pressCommandKey(frame.window(), 's'); };
  const std::vector<std::string> asked = {"Warning: " + question};

  // Cancel: the file stays byte for byte.
  EXPECT_EQ(saving(ctrlS, {wxID_CANCEL}), asked);
  EXPECT_TRUE(keptFileText(project) == held);
  // Exit, Save, Cancel: the program stays open and the file as it was.
  std::vector<std::string> exitSaid =
      saving([&] { window.fixture.command(MainFrame::kExit); }, {wxID_YES, wxID_CANCEL});
  ASSERT_EQ(exitSaid.size(), 2u);
  EXPECT_EQ(exitSaid[1], asked[0]);
  EXPECT_EQ(window.fixture.quits, 0);
  EXPECT_FALSE(frame.quitPosted());
  EXPECT_TRUE(keptFileText(project) == held);

  // Save As: the project goes to the other file, this one stays; saving there asks nothing.
  EXPECT_EQ(saving(ctrlS, {wxID_YES}, {copy}), asked);
  EXPECT_EQ(answers.fileDialogTitles.back(), "Save Project As");
  EXPECT_TRUE(keptFileText(project) == held);
  EXPECT_EQ(frame.projectPath().str(), copy.string());
  EXPECT_NE(keptFileText(copy).find("\"???? Welcome\""), std::string::npos);
  EXPECT_EQ(saving(ctrlS, {}), std::vector<std::string>{});

  // Saving as the first file again, by another spelling of its path: asked once more, and
  // Replace stores the "?". Then there is nothing left to lose.
  const fs::path sameFile = project.parent_path() / "." / project.filename();
  EXPECT_EQ(saving([&] { window.fixture.command(MainFrame::kSaveProjectAs); }, {wxID_NO}, {sameFile}).size(),
            1u);
  EXPECT_NE(keptFileText(project).find("\"???? Welcome\""), std::string::npos);
  EXPECT_EQ(keptFileText(project).find(chinese), std::string::npos);
  EXPECT_EQ(saving(ctrlS, {}), std::vector<std::string>{});
}

namespace {

std::string changedOnDiskNote(const fs::path& project) {
  return "The project file " + project.string() +
         " has been changed on disk since Quillora opened or last saved it.";
}

std::string saveOverChangeQuestion(const fs::path& project) {
  return "Warning: " + changedOnDiskNote(project) +
         " Saving over it loses that change. Save As keeps the file as it is and saves the project under "
         "another name; Replace saves over it all the same.";
}

// What the boxes said, as caption and text.
std::vector<std::string> said(const test::SystemAnswers& answers) {
  std::vector<std::string> lines;
  for (const auto& message : answers.messages) lines.push_back(message.caption + ": " + message.utf8Text);
  return lines;
}

// A colleague's line in place of the item's text, written into the file the program opened.
std::string writeColleaguesLine(const fs::path& project, const std::string& item) {
  const std::string theirs = replaced(keptFileText(project), {{"\"" + item + "\"", "\"Colleague's line\""}});
  std::ofstream(project, std::ios::binary | std::ios::trunc) << theirs;
  return theirs;
}

// Called as the save's temporary is made: the colleague writes in the meantime, once.
std::function<void()> whileSaving;
void writeWhileSaving(int /*fd*/, const std::string& /*temporary*/) {
  if (auto write = std::exchange(whileSaving, nullptr)) write();
}

}  // namespace

// A colleague changed the project file after it was opened. Every save over it asks
// first, however it comes (Ctrl+S with no change of the person's, Exit, New and Open with
// Save), and the "Save changes" question says so: Cancel writes nothing and the program
// stays with the project, Save As keeps their file, Replace writes over it.
TEST(ProjectKept, ASaveOverAChangeMadeOnDiskAsksFirst) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path folder = test::scratchFolder();
  const fs::path project = folder / "shared.qlp", copy = folder / "mine.qlp", other = folder / "other.qlp";
  writeKeptProject(frame, other, {{"Other", "Fade In", {}}});
  const std::string saveChanges =
      "Save changes: " + changedOnDiskNote(project) + " Save changes before closing?";
  const struct {
    const char* route;
    std::function<void()> act;
    bool asksToSaveFirst;
    bool exits;
    // The files the route chooses once the project is saved, and where it ends.
    std::deque<fs::path> paths;
    fs::path endsAt;
  } routes[] = {
      {"Ctrl+S", [&] { test::pressCommandKey(frame.window(), 's'); }, false, false, {}, project},
      {"Exit", [&] { window.fixture.command(MainFrame::kExit); }, true, true, {}, project},
      {"Open", [&] { test::pressCommandKey(frame.window(), 'o'); }, true, false, {other}, other},
      {"New", [&] { test::pressCommandKey(frame.window(), 'n'); }, true, false, {}, fs::path()},
  };
  const struct {
    const char* name;
    int button;
  } answered[] = {{"Cancel", wxID_CANCEL}, {"Save As", wxID_YES}, {"Replace", wxID_NO}};
  for (const auto& route : routes) {
    for (const auto& answer : answered) {
      SCOPED_TRACE(std::string(route.route) + ", " + answer.name);
      fs::remove(copy);
      writeKeptProject(frame, project, {{"Mine", "Fade In", {}}});
      const std::string mine = keptFileText(project);
      openWithKeys(frame, answers, project);
      const std::string theirs = writeColleaguesLine(project, "Mine");
      window.fixture.quits = 0;
      answers.messages.clear();
      answers.boxAnswers = {answer.button};
      if (route.asksToSaveFirst) answers.boxAnswers.push_front(wxID_YES);
      answers.paths = answer.button == wxID_CANCEL ? std::deque<fs::path>{} : route.paths;
      if (answer.button == wxID_YES) answers.paths.push_front(copy);

      route.act();
      std::vector<std::string> expected = {saveOverChangeQuestion(project)};
      if (route.asksToSaveFirst) expected.insert(expected.begin(), saveChanges);
      EXPECT_EQ(said(answers), expected);
      EXPECT_TRUE(answers.boxAnswers.empty());
      EXPECT_TRUE(answers.paths.empty());
      switch (answer.button) {
        case wxID_CANCEL:
          EXPECT_TRUE(keptFileText(project) == theirs);
          EXPECT_EQ(window.fixture.quits, 0);
          EXPECT_EQ(frame.projectPath().str(), project.string());
          EXPECT_EQ(frame.document().item(0)->text(), "Mine");
          continue;
        case wxID_YES:
          EXPECT_TRUE(keptFileText(project) == theirs);
          EXPECT_NE(keptFileText(copy).find("\"Mine\""), std::string::npos);
          break;
        default:
          EXPECT_TRUE(keptFileText(project) == mine);
          break;
      }
      EXPECT_EQ(window.fixture.quits, route.exits ? 1 : 0);
      const fs::path endsAt = route.endsAt == project && answer.button == wxID_YES ? copy : route.endsAt;
      EXPECT_EQ(frame.projectPath().str(), endsAt.string());
    }
  }
}

// The project's file replaced by a link to another file: the path leads to a file the
// program never read, whatever it holds (another project, or a copy of this one), and a
// save would write into it. Exit's "Save changes" question says where the path leads now,
// and Ctrl+S asks as over any change: Cancel writes nothing, Save As keeps their file,
// Replace writes into it and the link stays; the next save asks nothing.
TEST(ProjectKept, APathThatNowLeadsToAnotherFileIsAChange) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path root = test::scratchFolder();
  fs::create_directories(root / "work");
  fs::create_directories(root / "other");
  const fs::path project = root / "work/p.qlp", theirs = root / "other/theirs.qlp",
                 copy = root / "work/mine.qlp";
  const struct {
    const char* what;
    std::function<void(const std::string& mine)> write;
    int answer;
  } cases[] = {
      {"another project, Replace",
       [&](const std::string& mine) {
         std::ofstream(theirs, std::ios::binary | std::ios::trunc)
             << replaced(mine, {{"\"Mine\"", "\"Their line\""}});
       },
       wxID_NO},
      {"a copy of this one, Save As",
       [&](const std::string& mine) { std::ofstream(theirs, std::ios::binary | std::ios::trunc) << mine; },
       wxID_YES},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(project);
    writeKeptProject(frame, project, {{"Mine", "Fade In", {}}});
    const std::string mine = keptFileText(project);
    openWithKeys(frame, answers, project);
    c.write(mine);
    const std::string before = keptFileText(theirs);
    fs::remove(project);
    fs::create_symlink(theirs, project);
    const std::string note = "The project file " + project.string() + " now leads to another file, " +
                             fs::canonical(theirs).string() +
                             ", not to the one Quillora opened or last saved.";
    const std::string question = "Warning: " + note +
                                 " Saving over it writes the project into that file, in place of what it "
                                 "holds. Save As keeps the file as it is and saves the project under "
                                 "another name; Replace saves over it all the same.";
    answers.messages.clear();
    answers.boxAnswers = {wxID_CANCEL, wxID_CANCEL, c.answer};
    if (c.answer == wxID_YES) answers.paths = {copy};
    window.fixture.command(MainFrame::kExit);
    test::pressCommandKey(frame.window(), 's');
    EXPECT_TRUE(keptFileText(theirs) == before);
    test::pressCommandKey(frame.window(), 's');
    EXPECT_EQ(said(answers),
              (std::vector<std::string>{"Save changes: " + note + " Save changes before closing?", question,
                                        question}));
    EXPECT_TRUE(answers.boxAnswers.empty());
    EXPECT_EQ(window.fixture.quits, 0);
    EXPECT_TRUE(fs::is_symlink(project));
    if (c.answer == wxID_NO) {
      EXPECT_TRUE(keptFileText(theirs) == mine);
      EXPECT_EQ(frame.projectPath().str(), project.string());
    } else {
      EXPECT_TRUE(keptFileText(theirs) == before);
      EXPECT_NE(keptFileText(copy).find("\"Mine\""), std::string::npos);
      EXPECT_EQ(frame.projectPath().str(), copy.string());
    }
    answers.messages.clear();
    test::pressCommandKey(frame.window(), 's');
    EXPECT_EQ(said(answers), std::vector<std::string>{});
  }
}

// Only a change of content is asked about: a file touched, written again or replaced with
// the same bytes asks nothing, nor does the program's own last save, wherever it went. A
// file deleted or moved meanwhile is said in the "Save changes" question, and saving (from
// Exit and Yes, and Ctrl+S) asks for a name, offering the project's own in its folder.
TEST(ProjectKept, OnlyAChangeOfTheFilesContentIsAskedAbout) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path folder = test::scratchFolder();
  const fs::path project = folder / "kept.qlp", copy = folder / "copy.qlp", moved = folder / "moved.qlp";
  const auto sameBytes = [](const fs::path& file) {
    const std::string bytes = keptFileText(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  };
  const struct {
    const char* what;
    std::function<void()> act;
    bool gone;
  } cases[] = {
      {"nothing", [] {}, false},
      {"touched", [&] { fs::last_write_time(project, fs::last_write_time(project) + std::chrono::hours(1)); },
       false},
      {"written again with the same bytes", [&] { sameBytes(project); }, false},
      {"replaced by a new file of the same bytes",
       [&] {
         fs::copy_file(project, copy, fs::copy_options::overwrite_existing);
         fs::rename(copy, project);
       },
       false},
      {"deleted", [&] { fs::remove(project); }, true},
      {"moved", [&] { fs::rename(project, moved); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeKeptProject(frame, project, {{"Mine", "Fade In", {}}});
    const std::string mine = keptFileText(project);
    c.act();
    answers.messages.clear();
    answers.fileDialogTitles.clear();
    answers.fileDialogFolders.clear();
    answers.fileDialogNames.clear();
    window.fixture.quits = 0;
    // Yes, then Cancel in the file dialog: the program stays.
    answers.boxAnswers = {c.gone ? wxID_YES : wxID_CANCEL};
    window.fixture.command(MainFrame::kExit);
    const std::string note = "The project file " + project.string() +
                             " has been deleted or moved since Quillora opened or last saved it. ";
    EXPECT_EQ(said(answers), std::vector<std::string>{"Save changes: " + (c.gone ? note : "") +
                                                      "Save changes before closing?"});
    EXPECT_EQ(window.fixture.quits, 0);
    answers.messages.clear();
    if (c.gone) answers.paths = {project};
    test::pressCommandKey(frame.window(), 's');
    EXPECT_EQ(said(answers), std::vector<std::string>{});
    const size_t choosers = c.gone ? 2 : 0;
    EXPECT_EQ(answers.fileDialogTitles, std::vector<std::string>(choosers, "Save Project"));
    EXPECT_EQ(answers.fileDialogNames, std::vector<std::string>(choosers, "kept.qlp"));
    EXPECT_EQ(answers.fileDialogFolders, std::vector<std::string>(choosers, folder.string()));
    EXPECT_TRUE(keptFileText(project) == mine);
    fs::remove(moved);
  }
  // Saved under another name and back: the file saved last is the one watched.
  answers.messages.clear();
  answers.paths = {copy, project};
  window.fixture.command(MainFrame::kSaveProjectAs);
  window.fixture.command(MainFrame::kSaveProjectAs);
  writeColleaguesLine(copy, "Mine");
  test::pressCommandKey(frame.window(), 's');
  EXPECT_EQ(said(answers), std::vector<std::string>{});
  writeColleaguesLine(project, "Mine");
  answers.boxAnswers = {wxID_CANCEL};
  test::pressCommandKey(frame.window(), 's');
  EXPECT_EQ(said(answers), std::vector<std::string>{saveOverChangeQuestion(project)});
}

// The file is looked at again just before the saved one takes its place: a change written
// while the project was being saved, or while the person was asked, is asked about before
// anything is written over it. Letters read as "?" and a change on disk make one question.
TEST(ProjectKept, AChangeWrittenDuringASaveIsAskedAboutToo) {
  QUILLORA_NEEDS_UI();
  KeptWindow window;
  MainFrame& frame = window.frame;
  test::SystemAnswers& answers = window.answers;
  const fs::path project = test::scratchFolder() / "busy.qlp";
  ReplacingFile::setTemporaryWatcher(writeWhileSaving);
  struct Unwatch {
    ~Unwatch() {
      ReplacingFile::setTemporaryWatcher(nullptr);
      whileSaving = nullptr;
    }
  } unwatch;
  writeKeptProject(frame, project, {{"Mine", "Fade In", {}}});
  const std::string mine = keptFileText(project);
  std::string theirs;
  const auto ctrlS = [&](std::deque<int> boxAnswers) {
    answers.messages.clear();
    answers.boxAnswers = std::move(boxAnswers);
    test::pressCommandKey(frame.window(), 's');
    EXPECT_TRUE(answers.boxAnswers.empty());
  };

  // Written while the project was being saved, which looked unchanged: asked, Cancel.
  whileSaving = [&] { theirs = writeColleaguesLine(project, "Mine"); };
  ctrlS({wxID_CANCEL});
  EXPECT_EQ(said(answers), std::vector<std::string>{saveOverChangeQuestion(project)});
  EXPECT_TRUE(keptFileText(project) == theirs);

  // Replace covers the change the person was told of, not one written after it.
  std::string later;
  whileSaving = [&] {
    later = replaced(keptFileText(project), {{"Colleague's line", "Colleague's second line"}});
    std::ofstream(project, std::ios::binary | std::ios::trunc) << later;
  };
  ctrlS({wxID_NO, wxID_CANCEL});
  EXPECT_EQ(said(answers), std::vector<std::string>(2, saveOverChangeQuestion(project)));
  EXPECT_TRUE(keptFileText(project) == later);
  ctrlS({wxID_NO});
  EXPECT_TRUE(keptFileText(project) == mine);

  // A project whose letters were read as "?", changed on disk since: one question for both.
  const std::string chinese = "\xE6\xAC\xA2\xE8\xBF\x8E";  // U+6B22 U+8FCE
  std::ofstream(project, std::ios::binary | std::ios::trunc)
      << replaced(mine, {{"\"Mine\"", "\"" + chinese + " Mine\""}});
  openWithKeys(frame, answers, project);
  theirs = writeColleaguesLine(project, chinese + " Mine");
  ctrlS({wxID_CANCEL});
  EXPECT_EQ(
      said(answers),
      std::vector<std::string>{
          "Warning: " + changedOnDiskNote(project) +
          " Letters a movie cannot hold were read from it as \"?\": 2 in all (U+6B22 \xE6\xAC\xA2, U+8FCE "
          "\xE8\xBF\x8E). Saving over it loses that change and stores \"?\" in their place for good. Save "
          "As keeps the file as it is and saves the project under another name; Replace saves over it all "
          "the same."});
  EXPECT_TRUE(keptFileText(project) == theirs);
}
