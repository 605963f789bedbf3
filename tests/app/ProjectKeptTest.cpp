// What the main window shows, previews and saves is the project as the person left it:
// opening another project, looking at its items and previewing changes nothing of it;
// start times follow every change in the list, the file and the movie alike; a new project
// carries nothing of the last one; the text box keeps its size. Real keys and clicks.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "engine/DocumentExportFixture.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "engine/TextItem.h"
#include "foundation/util/StringTable.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

std::string keptFileText(const fs::path& file) {
  const std::vector<uint8_t> bytes = test::readFileBytes(file);
  return std::string(bytes.begin(), bytes.end());
}

// A key with Ctrl (and Shift) pressed in the window, as the person presses it.
void pressCommandKey(wxWindow* window, int letter, bool shift = false) {
  ASSERT_TRUE(test::gtk::pressKey(window, letter, shift, true));
  test::pumpEvents();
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
  pressCommandKey(frame.window(), 'o');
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
  pressCommandKey(frame.window(), 'p');
  ASSERT_TRUE(fs::exists(frame.previewPath().str()));
  // Looking at every row and previewing again changes nothing either.
  for (int row = 0; row < 3; ++row) ASSERT_TRUE(test::pointerClickRow(page.list(), row));
  pressCommandKey(frame.window(), 'p');
  pressCommandKey(frame.window(), 's');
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
    pressCommandKey(frame.window(), 'p');
    pressCommandKey(frame.window(), 's');
    answers.paths = {movie};
    pressCommandKey(frame.window(), 'e');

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
      {"New", [&] { pressCommandKey(frame.window(), 'n'); }},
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
    pressCommandKey(frame.window(), 'n');
    EXPECT_TRUE(answers.messages.empty());
  }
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
  pressCommandKey(frame.window(), 'P', true);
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
  const std::string letters = findString(61700).value_or("?").data();
  const struct {
    const char* name;
    std::vector<KeptItem> items;
    // From the program's file to the project opened, and from that to the file expected.
    Edits made;
    Edits expected;
    std::vector<std::string> messages;
  } cases[] = {
      {"negative distances",
       {{"off", "Fall Split Off", {}}, {"thru", "Fall Split Thru", {}}},
       {{"distance=\"50\"", "distance=\"-40\""}},
       {},
       {}},
      // Letters of the code page's 0x80-0x9F row as other programs write them, and
      // letters it has not got, which read as "?" and are counted once.
      {"character references",
       {{"5 euros", "Fade In", {}}},
       {{"5 euros", "5&#x20ac; \xE2\x82\xAC &#x2122; caf&#xe9; &#x4e2d;&#x6587; &#x1f600;"}},
       {{"&#x20ac; \xE2\x82\xAC &#x2122;", "&#x80; &#x80; &#x99;"}, {"&#x4e2d;&#x6587; &#x1f600;", "?? ?"}},
       {"Warning: " + replaced(letters, {{"%d", "3"}})}},
      // An exit effect nothing is registered under is skipped; the item keeps its own.
      {"unknown exit effect",
       {{"out", "Fade In", {}}},
       {{"<text_fx name=\"[None]\"", "<text_fx name=\"Vanish Sideways\" speed=\"300\""}},
       {{"<text_fx name=\"Vanish Sideways\" speed=\"300\"", "<text_fx name=\"[None]\""}},
       {}},
      // A value out of its range is ignored: the item keeps its own.
      {"alpha out of range",
       {{"faint", "Fade In", {}}},
       {{"alpha=\"255\"", "alpha=\"300\""}},
       {{"alpha=\"300\"", "alpha=\"255\""}},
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
        if (message.caption != "Save changes") said.push_back(message.caption + ": " + message.text);
      }
      return said;
    };
    EXPECT_EQ(openSays(), c.messages);
    pressCommandKey(frame.window(), 's');
    const std::string saved = keptFileText(project);
    EXPECT_TRUE(saved == replaced(opened, c.expected)) << saved;

    EXPECT_EQ(openSays(), std::vector<std::string>{});
    pressCommandKey(frame.window(), 's');
    EXPECT_TRUE(keptFileText(project) == saved) << keptFileText(project);
  }
}
