// The effect folder written at build time, the Effects window with its tree, the FX
// Properties window beside it, and saving an effect under a new name.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/frame.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "PageTestSupport.h"
#include "app/EffectsWindow.h"
#include "app/Preferences.h"
#include "app/SaveEffectAsDialog.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/XInput.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/EditField.h"
#include "foundation/util/PathString.h"
#include "foundation/util/WxText.h"
#include "foundation/xml/XmlWriter.h"
#include "support/CodePageInUse.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// An effect file addressing the built-in effect, or a saved variant of one.
std::string effectFile(const std::string& name, const std::string& alias = "") {
  return "<xml version=\"1.0\">\n<text_fx name=\"" + name + "\"" +
         (alias.empty() ? "" : " alias=\"" + alias + "\"") +
         " version_major=\"1\" version_minor=\"0\" >\n</text_fx>\n</xml>\n";
}

// The registry built afresh for each test, cleared after it.
class RegistryScope {
 public:
  RegistryScope() {
    EffectRegistry::instance().clear();
    EffectRegistry::instance().build();
  }
  ~RegistryScope() { EffectRegistry::instance().clear(); }
};

int exitCount() {
  return static_cast<int>(EffectRegistry::instance().exitEffects().size());
}

// The Effects window over a frame, with the program's effect folder and the user's data
// folder of the test, and a host recording what the window tells the main window.
class EffectsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QUILLORA_NEEDS_UI();
    root = test::scratchFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
    programFolder = root / "program" / "FX";
    dataHome = root / "data";
    fs::create_directories(programFolder);
    fs::create_directories(dataHome);
    environment.set("XDG_DATA_HOME", dataHome.string());
    EffectsWindow::setProgramEffectFolder(PathString(programFolder.string()));
  }
  void TearDown() override {
    closeWindow();
    EffectsWindow::setProgramEffectFolder(PathString());
    fs::permissions(programFolder, fs::perms::owner_all, fs::perm_options::add, error);
  }

  EffectsWindow& openWindow() {
    closeWindow();
    frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(0, 0), wxSize(200, 100));
    effects = std::make_unique<EffectsWindow>(&host);
    EXPECT_TRUE(effects->create(AppModule::instance(), frame));
    test::pumpEvents();
    return *effects;
  }
  void closeWindow() {
    effects.reset();
    if (frame) frame->Destroy();
    frame = nullptr;
    test::pumpEvents();
  }
  // The window as the next start shows it: the effects read again.
  EffectsWindow& openWindowAfterRestart() {
    closeWindow();
    EffectRegistry::instance().clear();
    EffectRegistry::instance().build();
    return openWindow();
  }
  std::string title(Dialog& dialog) const { return fromWxString(dialog.window()->GetLabel()); }
  // The texts of the item's children in order.
  std::vector<std::string> childTexts(TreeItem parent) const {
    std::vector<std::string> texts;
    EffectTreeView& tree = effects->tree();
    for (TreeItem child = tree.getFirstChild(parent); child.IsOk(); child = tree.getNextSibling(child))
      texts.push_back(tree.itemText(child));
    return texts;
  }
  void select(TreeItem item) {
    effects->tree().selectItem(item);
    test::pumpEvents();
  }

  RegistryScope registry;
  test::ScopedEnvironment environment;
  test::RecordingPageHost host;
  fs::path root, programFolder, dataHome;
  std::error_code error;
  wxFrame* frame = nullptr;
  std::unique_ptr<EffectsWindow> effects;
};

TEST(GeneratedEffectFolderTest, HoldsEveryEntranceEffectInItsGroupAndReadsBack) {
  RegistryScope scope;
  EffectRegistry& registry = EffectRegistry::instance();
  const fs::path folder = fs::path(getProgramFilePath().getFolder(false).str()) / "FX";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;

  std::vector<fs::path> files;
  std::set<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files.size(), registry.entranceEffects().size());
  std::set<std::string> groups;
  for (const auto& effect : registry.entranceEffects()) {
    const char group = registry.groupOf(effect->name);
    if (group != EffectRegistry::kNoGroup) groups.insert(std::string(1, group));
    const fs::path expected = (group == EffectRegistry::kNoGroup ? folder : folder / std::string(1, group)) /
                              (effect->name + ".fx");
    EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
  }
  EXPECT_EQ(folders, groups);
  EXPECT_TRUE(fs::is_regular_file(folder / "[None].fx"));
  for (const char* group : {"B", "F", "P", "Z"}) EXPECT_EQ(folders.count(group), 1u) << group;

  // Each file names its effect, and writing that effect back gives the same text.
  for (const fs::path& file : files) {
    TextEffect* effect = registry.loadEffectFile(PathString(file.string()));
    ASSERT_NE(effect, nullptr) << file;
    EXPECT_EQ(effect->name + ".fx", file.filename().string());
    const fs::path again = test::scratchFolder() / "effect-again.fx";
    fs::remove(again);
    XmlWriter out;
    ASSERT_TRUE(out.open(PathString(again.string()), XmlWriteOptions{}, false));
    effect->writeTextFxXml(out);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readFile(again), readFile(file)) << file;
  }
}

TEST_F(EffectsFixture, TreeListsFoldersFirstAndSortsIgnoringCase) {
  writeFile(programFolder / "Beta.fx", effectFile("Beta", "Bounce"));
  writeFile(programFolder / "Bounce" / "Bounce.fx", effectFile("Bounce"));
  writeFile(programFolder / "Fade.fx", effectFile("Fade In"));
  writeFile(programFolder / "alpha.fx", effectFile("alpha", "Bounce"));
  writeFile(programFolder / "zeta" / "Drop.fx", effectFile("Drop"));
  // The user's folder of the same name joins the program's.
  writeFile(dataHome / "quillora" / "FX" / "Bounce" / "mine.fx", effectFile("Mine", "Bounce"));

  EffectsWindow& window = openWindow();
  EffectTreeView& tree = window.tree();
  // Numbered in scan order (names in byte order), listed folders first, then by name.
  EXPECT_EQ(childTexts(TVI_ROOT),
            (std::vector<std::string>{"Bounce", "zeta", "4 - alpha", "1 - Beta", "3 - Fade In"}));
  const TreeItem bounce = tree.findFolder(TVI_ROOT, "Bounce");
  EXPECT_EQ(childTexts(bounce), (std::vector<std::string>{"2 - Bounce", "6 - Mine"}));
  EXPECT_EQ(title(window), "Effects: " + std::to_string(6 + exitCount()));
  EXPECT_EQ(window.loadedCount(), 6);

  EXPECT_EQ(tree.itemIcon(bounce), EffectTreeView::kFolderIcon);
  EXPECT_EQ(tree.itemIcon(tree.findEffect("Fade In")), EffectTreeView::kEffectIcon);
  EXPECT_EQ(tree.itemIcon(tree.findEffect("alpha")), EffectTreeView::kUserEffectIcon);
  EXPECT_EQ(tree.itemIcon(tree.findEffect("Mine")), EffectTreeView::kUserEffectIcon);
  ASSERT_NE(tree.imageList(), nullptr);
  EXPECT_EQ(tree.imageList()->GetImageCount(), 4);
}

TEST_F(EffectsFixture, TheProgramsOwnFolderListsEveryEntranceEffect) {
  EffectsWindow::setProgramEffectFolder(PathString());
  EffectsWindow& window = openWindow();
  const EffectRegistry& registry = EffectRegistry::instance();
  const int entrances = static_cast<int>(registry.entranceEffects().size());
  EXPECT_EQ(window.loadedCount(), entrances);
  EXPECT_EQ(title(window), "Effects: " + std::to_string(entrances + exitCount()));
  // The group folders first, then the effects without a group.
  const std::vector<std::string> texts = childTexts(TVI_ROOT);
  ASSERT_FALSE(texts.empty());
  char firstGroup = 'Z';
  for (const auto& effect : registry.entranceEffects()) {
    const char group = registry.groupOf(effect->name);
    if (group != EffectRegistry::kNoGroup) firstGroup = std::min(firstGroup, group);
  }
  EXPECT_EQ(texts.front(), std::string(1, firstGroup));
  EXPECT_NE(texts.back().find(" - [None]"), std::string::npos);
  EXPECT_EQ(window.tree().itemIcon(window.tree().findEffect("[None]")), EffectTreeView::kEffectIcon);
}

TEST_F(EffectsFixture, WithoutEffectFolderTheTreeIsEmptyAndTheTitleStays) {
  fs::remove_all(programFolder);
  writeFile(dataHome / "quillora" / "FX" / "mine.fx", effectFile("Mine", "Bounce"));
  test::MessageCatcher messages;
  EffectsWindow& window = openWindow();
  EXPECT_FALSE(window.tree().getFirstChild(TVI_ROOT).IsOk());
  EXPECT_EQ(title(window), "Effects");
  EXPECT_TRUE(messages.messages.empty());
}

// The user's folder holds thousands of saved effects, as Save As New Effect writes them
// into the group folders and the top: each is listed once, and a file named like an effect
// listed before it (in any letters) is skipped. The scan looks folders and names up
// without walking the tree for each file, which took minutes for tens of thousands.
TEST_F(EffectsFixture, ManySavedEffectsAreListedOnceWithoutWalkingTheTree) {
  writeFile(programFolder / "B" / "Bounce.fx", effectFile("Bounce"));
  writeFile(programFolder / "F" / "Fade In.fx", effectFile("Fade In"));
  writeFile(programFolder / "[None].fx", effectFile("[None]"));
  const fs::path own = dataHome / "quillora" / "FX";
  constexpr int kSaved = 2000;
  const char* const folders[] = {"B", "F", ""};
  const char* const sources[] = {"Bounce", "Fade In", "[None]"};
  for (int i = 0; i < kSaved; ++i) {
    const std::string name = "Mine " + std::to_string(i);
    writeFile(own / folders[i % 3] / ("my_" + name + ".fx"), effectFile(name, sources[i % 3]));
  }
  // The folders are scanned before the files beside them.
  writeFile(own / "B" / "my_bounce.fx", effectFile("bounce", "Bounce"));
  writeFile(own / "F" / "Fade In.fx", effectFile("Fade In"));
  writeFile(own / "my_[NONE].fx", effectFile("[NONE]", "[None]"));
  writeFile(own / "my_MINE 1.fx", effectFile("MINE 1", "Fade In"));

  EffectsWindow& window = openWindow();
  EffectTreeView& tree = window.tree();
  // Walking the tree for each file read about kSaved * kSaved / 2 items.
  EXPECT_LT(tree.itemReads(), static_cast<size_t>(kSaved));
  EXPECT_EQ(window.loadedCount(), 3 + kSaved);
  EXPECT_EQ(title(window), "Effects: " + std::to_string(3 + kSaved + exitCount()));

  // Each folder holds a third of the saved effects, in name order after the built-in one;
  // the top holds the last third and [None].
  const TreeItem b = tree.findFolder(TVI_ROOT, "B");
  const TreeItem f = tree.findFolder(TVI_ROOT, "F");
  const std::vector<std::string> top = childTexts(TVI_ROOT);
  ASSERT_EQ(top.size(), 2u + kSaved / 3 + 1);
  EXPECT_EQ(top[0], "B");
  EXPECT_EQ(top[1], "F");
  for (const TreeItem& folder : {b, f}) {
    const std::vector<std::string> texts = childTexts(folder);
    ASSERT_EQ(texts.size(), 1u + (kSaved + 2) / 3);
    EXPECT_EQ(texts[1].substr(texts[1].find(" - ")), folder == b ? " - Mine 0" : " - Mine 1");
  }
  EXPECT_EQ(childTexts(b)[0], "1 - Bounce");
  EXPECT_EQ(childTexts(f)[0], "2 - Fade In");
  EXPECT_EQ(top[2], "3 - [None]");  // '[' sorts before letters

  std::set<std::string> names;
  for (const auto& texts : {top, childTexts(b), childTexts(f)}) {
    for (const std::string& text : texts) {
      if (text.find(" - ") != std::string::npos) names.insert(text.substr(text.find(" - ") + 3));
    }
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(3 + kSaved));
  for (const char* skipped : {"bounce", "[NONE]", "MINE 1"}) EXPECT_EQ(names.count(skipped), 0u) << skipped;
  for (int i = 0; i < kSaved; i += 97) {
    const std::string name = "Mine " + std::to_string(i);
    const TreeItem item = tree.findEffect(name);
    ASSERT_TRUE(item.IsOk()) << name;
    EXPECT_EQ(tree.itemText(item).substr(tree.itemText(item).find(" - ") + 3), name);
    EXPECT_EQ(tree.itemIcon(item), EffectTreeView::kUserEffectIcon) << name;
  }
}

TEST_F(EffectsFixture, BadEffectFilesAreSkippedSilently) {
  writeFile(programFolder / "Fade.fx", effectFile("Fade In"));
  writeFile(programFolder / "plain.xml", "<xml version=\"1.0\">\n<other name=\"Bounce\" />\n</xml>\n");
  std::string binary(4096, '\0');
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37);
  writeFile(programFolder / "binary.fx", binary);
  writeFile(programFolder / ".hidden.fx", effectFile("Bounce"));
  writeFile(programFolder / "sub" / "Drop.fx", effectFile("Drop"));
  // Larger than any effect file may be: a sparse file costs nothing to make.
  {
    std::ofstream(programFolder / "huge.fx") << effectFile("Jiggle");
    fs::resize_file(programFolder / "huge.fx", 70u * 1024 * 1024);
  }
  fs::create_directory_symlink("..", programFolder / "sub" / "up");
  // Files that are no plain files: reading the first two used to end the program, and a
  // FIFO with no writer would wait for one.
  fs::create_symlink("/proc/self/mem", programFolder / "mem.fx");
  fs::create_symlink("/proc/self/pagemap", programFolder / "pagemap.fx");
  fs::create_symlink("/dev/zero", programFolder / "zero.fx");
  ASSERT_EQ(mkfifo((programFolder / "pipe.fx").c_str(), 0600), 0);
  writeFile(programFolder / "locked.fx", effectFile("Pop Out"));
  fs::permissions(programFolder / "locked.fx", fs::perms::none);
  const bool locked = !std::ifstream(programFolder / "locked.fx").is_open();  // root reads anything

  test::MessageCatcher messages;
  EffectsWindow& window = openWindow();
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(childTexts(TVI_ROOT), locked ? (std::vector<std::string>{"sub", "1 - Fade In"})
                                         : (std::vector<std::string>{"sub", "1 - Fade In", "2 - Pop Out"}));
  const TreeItem sub = window.tree().findFolder(TVI_ROOT, "sub");
  EXPECT_EQ(childTexts(sub), (std::vector<std::string>{locked ? "2 - Drop" : "3 - Drop"}));
  fs::permissions(programFolder / "locked.fx", fs::perms::owner_all);
}

TEST_F(EffectsFixture, AutoPreviewStartsFromThePreferenceAndWritesItBack) {
  const int32_t saved = preferences().autoPreview;
  struct Case {
    int32_t preference;
    int shown;
  };
  for (const Case& c : {Case{Preferences::kAutoPreviewNone, 0}, Case{Preferences::kAutoPreviewText, 1},
                        Case{Preferences::kAutoPreviewAllText, 2}}) {
    preferences().autoPreview = c.preference;
    EffectsWindow& window = openWindow();
    DropDownList& list = window.autoPreviewList();
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(list.getCurSel(), c.shown);
    char text[32];
    list.getSelection(text, sizeof text);
    const char* const choices[] = {"None", "Current Text", "All Text"};
    EXPECT_STREQ(text, choices[c.shown]);
    const int next = (c.shown + 1) % 3;
    list.setCurSel(next);
    sendCommand(window.window(), EffectsWindow::kAutoPreviewId, CBN_SELCHANGE, list.window());
    EXPECT_EQ(preferences().autoPreview, next);
  }
  preferences().autoPreview = saved;
}

TEST_F(EffectsFixture, SelectingShowsTheEffectAndAFolderEmptiesFxProperties) {
  writeFile(programFolder / "F" / "Fade In.fx", effectFile("Fade In"));
  writeFile(programFolder / "Bounce.fx", effectFile("Bounce"));
  EffectsWindow& window = openWindow();
  FxPropertiesWindow& fx = window.fxProperties();
  TextEffect* fade = EffectRegistry::instance().findEntrance("Fade In");

  select(window.tree().findEffect("Fade In"));
  EXPECT_EQ(window.currentEffect(), fade);
  EXPECT_EQ(fx.shownEffect(), fade);
  EXPECT_EQ(title(fx), "Fade In");
  for (int id : {5900, 5901, 5906}) EXPECT_NE(findDialogItem(fx.window(), id), nullptr) << id;
  ASSERT_FALSE(host.chosenEffects.empty());
  EXPECT_EQ(host.chosenEffects.back(), fade);
  EXPECT_EQ(window.selectedEffect(), fade);

  // The panel's values are read into the effect when another item is chosen.
  fade->delayEdit->setText("1.25", false);
  select(window.tree().findFolder(TVI_ROOT, "F"));
  EXPECT_EQ(fade->applyDelayMs, 1250);
  EXPECT_EQ(host.chosenEffects.back(), nullptr);
  EXPECT_EQ(window.currentEffect(), nullptr);
  EXPECT_EQ(fx.shownEffect(), nullptr);
  EXPECT_EQ(findDialogItem(fx.window(), 5900), nullptr);
  EXPECT_EQ(window.selectedEffect(), nullptr);

  // An item's effect, named in other letters, is copied into the tree's effect quietly.
  const size_t told = host.chosenEffects.size();
  std::unique_ptr<TextEffect> itemEffect = EffectRegistry::instance().findEntrance("Bounce")->clone();
  itemEffect->setName("BOUNCE", false);
  itemEffect->setSourcePath(PathString("/elsewhere/Bounce.fx"));
  itemEffect->applyDelayMs = 770;  // the panel shows hundredths of a second
  window.showItemEffect(itemEffect.get());
  test::pumpEvents();
  TextEffect* bounce = EffectRegistry::instance().findEntrance("Bounce");
  ASSERT_NE(bounce, nullptr);  // still registered under its own name
  EXPECT_EQ(bounce->applyDelayMs, 770);
  EXPECT_EQ(bounce->name, "Bounce");
  EXPECT_EQ(bounce->sourcePath.str(), (programFolder / "Bounce.fx").string());
  EXPECT_EQ(window.currentEffect(), bounce);
  EXPECT_EQ(fx.shownEffect(), bounce);
  EXPECT_EQ(window.tree().getSelectedItem(), window.tree().findEffect("Bounce"));
  EXPECT_EQ(host.chosenEffects.size(), told);

  window.showItemEffect(nullptr);
  EXPECT_EQ(window.currentEffect(), nullptr);
  EXPECT_EQ(fx.shownEffect(), nullptr);
}

// FX Properties takes the height of the panel it shows, shown again as often as the person
// likes: it grew by the panel's bottom margin at every showing and never shrank.
TEST_F(EffectsFixture, FxPropertiesTakesEachPanelsHeightEveryTimeItIsShown) {
  const char* names[] = {"Fade In", "Shadow Trail", "[None]"};
  for (const char* name : names) writeFile(programFolder / (std::string(name) + ".fx"), effectFile(name));
  EffectsWindow& window = openWindow();
  FxPropertiesWindow& fx = window.fxProperties();
  window.setPosition(100, 50);
  window.show(true);
  fx.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return fx.window()->IsShownOnScreen(); }));
  std::map<std::string, int> heights;
  for (int round = 0; round < 3; ++round) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string(name) + ", round " + std::to_string(round));
      select(window.tree().findEffect(name));
      ASSERT_EQ(title(fx), name);
      test::settleInput();
      const int height = fx.window()->GetClientSize().y;
      EXPECT_EQ(heights.emplace(name, height).first->second, height);
    }
  }
  EXPECT_GT(heights["Shadow Trail"], heights["Fade In"]);
}

// The effect commands of the menu work on the effect FX Properties shows, however it came
// to show it: chosen in the tree, or the effect of a text item clicked after a project
// was opened. A folder shows none and greys them. Real clicks.
TEST(EffectsWindowMenuTest, TheEffectCommandsAreEnabledWhileAnEffectIsShown) {
  QUILLORA_NEEDS_UI();
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  EffectsWindow& effects = fixture.frame.effectsWindow();
  EffectTreeView& tree = effects.tree();
  TextPage& text = fixture.frame.textPage();
  wxMenuBar* menu = dynamic_cast<wxFrame*>(fixture.frame.window())->GetMenuBar();
  ASSERT_NE(menu, nullptr);
  const auto enabled = [menu] {
    const bool defaults = menu->IsEnabled(toWxId(MainFrame::kSetEffectDefaults));
    EXPECT_EQ(menu->IsEnabled(toWxId(MainFrame::kSaveAsNewEffect)), defaults);
    return defaults;
  };
  const fs::path project = test::scratchFolder() / "shown.qlp";
  fixture.addText("Shown");
  ASSERT_TRUE(fixture.frame.writeProject(PathString(project.string())));
  fixture.command(MainFrame::kNewProject);
  fixture.frame.openCommandLineProject(PathString(project.string()));
  test::pumpEvents();
  ASSERT_EQ(fixture.frame.document().itemCount(), 1);
  const std::string effectName = fixture.frame.document().item(0)->effect()->name;
  effects.show(true);
  effects.fxProperties().show(true);

  const struct {
    const char* click;
    std::function<void()> act;
    bool shown;
  } steps[] = {
      {"the text item", [&] { ASSERT_TRUE(test::pointerClickRow(text.list(), 0)); }, true},
      {"a folder", [&] { test::clickTreeItem(tree, tree.getFirstChild(TVI_ROOT)); }, false},
      {"the text item again", [&] { ASSERT_TRUE(test::pointerClickRow(text.list(), 0)); }, true},
      {"the highlighted effect", [&] { test::clickTreeItem(tree, tree.getSelectedItem()); }, true},
      {"another effect", [&] { test::clickTreeItem(tree, tree.findEffect("Drop Shadow")); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    step.act();
    test::settleInput();
    TextEffect* shown = effects.fxProperties().shownEffect();
    EXPECT_EQ(shown != nullptr, step.shown);
    if (shown && step.click == std::string("the text item")) {
      EXPECT_EQ(shown->name, effectName);
    }
    EXPECT_EQ(enabled(), step.shown);
  }
}

// Whenever the Effects window comes forward the tree has the keys, as a browser's list has
// them: Down moves to the next effect, and the Auto Preview choice (first in the window)
// and its stored preference stay as they were, also when the person last used the choice
// and when the window was just shown again. The focus a window manager gives a window
// (on a click on its frame, or when the Effect menu raised it) and the keys go through the
// X server.
TEST(EffectsWindowMenuTest, TheTreeTakesTheKeysWhenTheWindowComesForward) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  EffectsWindow& effects = fixture.frame.effectsWindow();
  effects.autoPreviewList().setCurSel(Preferences::kAutoPreviewNone);
  EffectTreeView& tree = effects.tree();
  TextPage& text = fixture.frame.textPage();
  fixture.addText("Forward");
  // An effect with another below it in the tree, where Down goes.
  fixture.frame.document().item(0)->setEffect(EffectRegistry::instance().findEntrance("Fade In")->clone());
  fixture.frame.loadPages();
  const auto focusX = [](wxWindow* window) {
    ASSERT_TRUE(test::x::xdotool({"windowfocus", "--sync", std::to_string(test::x::windowOf(window))}));
    test::settleInput();
  };
  const struct {
    const char* how;
    std::function<void()> before;
  } ways[] = {
      {"the choice had the keys before",
       [&] { ASSERT_TRUE(test::focusWindow(effects.autoPreviewList().window())); }},
      {"the window closed and shown again by the Effect menu",
       [&] {
         effects.hide();
         test::settleInput();
         fixture.command(MainFrame::kShowEffects);
         ASSERT_TRUE(test::pumpUntil([&] { return effects.window()->IsShownOnScreen(); }));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.before();
    // The person goes back to the main window's item, and then to the Effects window.
    focusX(fixture.frame.window());
    ASSERT_TRUE(test::pointerClickRow(text.list(), 0));
    test::settleInput();
    const TreeItem before = tree.getSelectedItem();
    ASSERT_TRUE(before.IsOk());
    focusX(effects.window());
    ASSERT_TRUE(tree.getNextSibling(before).IsOk());
    ASSERT_TRUE(test::x::key("Down"));
    test::settleInput();
    EXPECT_EQ(wxWindow::FindFocus(), tree.window());
    EXPECT_NE(tree.getSelectedItem(), before);
    EXPECT_EQ(effects.autoPreviewList().getCurSel(), Preferences::kAutoPreviewNone);
    EXPECT_EQ(preferences().autoPreview, Preferences::kAutoPreviewNone);
  }
}

// Whenever FX Properties comes forward no control of the effect's has the keys: Down
// changes nothing (Apply To, the first control, would go from Letter to Word), also when
// the person last used that list and when the window was just shown again, and Ctrl+S
// saves the item's own value. Tab moves into the controls, and a list picked with the
// mouse keeps the keys. The focus a window manager gives and the keys through the X server.
TEST(EffectsWindowMenuTest, FxPropertiesGivesNoControlTheKeysWhenItComesForward) {
  QUILLORA_NEEDS_UI();
  if (!test::x::available()) GTEST_SKIP() << "no xdotool";
  test::MainWindowFixture fixture;
  test::SystemAnswers answers;
  test::ProgramKeys keys(fixture.frame);
  preferences().autoPreview = Preferences::kAutoPreviewNone;
  EffectsWindow& effects = fixture.frame.effectsWindow();
  FxPropertiesWindow& fx = effects.fxProperties();
  TextPage& text = fixture.frame.textPage();
  fixture.addText("Forward");
  fixture.frame.document().item(0)->setEffect(EffectRegistry::instance().findEntrance("Fade In")->clone());
  const fs::path project = test::scratchFolder() / "forward.qlp";
  ASSERT_TRUE(fixture.frame.writeProject(PathString(project.string())));
  fixture.command(MainFrame::kNewProject);
  fixture.frame.openCommandLineProject(PathString(project.string()));
  test::pumpEvents();
  answers.messages.clear();  // whether to save the project made above
  effects.show(true);
  fx.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return fx.window()->IsShownOnScreen(); }));
  const auto focusX = [](wxWindow* window) {
    ASSERT_TRUE(test::x::xdotool({"windowfocus", "--sync", std::to_string(test::x::windowOf(window))}));
    test::settleInput();
  };
  const auto applyList = [&]() -> wxWindow* {
    TextEffect* shown = fx.shownEffect();
    return shown && shown->applyList ? shown->applyList->window() : nullptr;
  };
  const auto saved = [&] {
    const std::vector<uint8_t> bytes = test::readFileBytes(project);
    return std::string(bytes.begin(), bytes.end());
  };
  const struct {
    const char* how;
    std::function<void()> before;
  } ways[] = {
      {"the window activated by its frame", [] {}},
      {"Apply To had the keys before", [&] { ASSERT_TRUE(test::focusWindow(applyList())); }},
      {"the window closed and shown again by the Effect menu",
       [&] {
         fx.hide();
         test::settleInput();
         fixture.command(MainFrame::kShowEffectProperties);
         ASSERT_TRUE(test::pumpUntil([&] { return fx.window()->IsShownOnScreen(); }));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    ASSERT_TRUE(test::pointerClickRow(text.list(), 0));
    test::settleInput();
    ASSERT_NE(applyList(), nullptr);
    way.before();
    // The person goes back to the main window, and then to FX Properties.
    focusX(fixture.frame.window());
    focusX(fx.window());
    ASSERT_TRUE(test::x::key("Down"));
    test::settleInput();
    EXPECT_EQ(fx.shownEffect()->applyList->getCurSel(), TextEffect::kLetter);
    ASSERT_TRUE(test::x::key("ctrl+s"));
    test::settleInput();
    EXPECT_NE(saved().find("apply=\"letter\""), std::string::npos) << saved();
  }
  // Tab reaches Apply To, and Down there picks the next unit; picked with the mouse, the
  // list keeps the keys.
  const auto pressed = [&](const char* key) {
    EXPECT_TRUE(test::x::key(key));
    test::settleInput();
    return fx.shownEffect()->applyList->getCurSel();
  };
  pressed("Tab");
  EXPECT_EQ(pressed("Down"), TextEffect::kWord);
  focusX(fixture.frame.window());
  focusX(fx.window());
  ASSERT_TRUE(test::x::pickListRow(applyList(), TextEffect::kLine));
  test::settleInput();
  EXPECT_EQ(pressed("Down"), TextEffect::kParagraph);
  for (const test::ShownMessage& message : answers.messages) ADD_FAILURE() << message.text;
}

TEST_F(EffectsFixture, FxPropertiesSnapsToEachSideAndFollows) {
  writeFile(programFolder / "Fade.fx", effectFile("Fade In"));
  EffectsWindow& window = openWindow();
  FxPropertiesWindow& fx = window.fxProperties();
  window.show(true);
  fx.show(true);
  // Room on every side for FX Properties, as wide as the Effects window.
  window.setPosition(400, 150);
  ASSERT_TRUE(test::pumpUntil([&] {
    Rect e;
    window.getWindowRect(e);
    return e.left == 400 && e.top == 150;
  }));
  // FX Properties is as wide as the Effects window.
  Rect e, f;
  ASSERT_TRUE(test::pumpUntil([&] {
    window.getWindowRect(e);
    fx.getWindowRect(f);
    return f.width() == e.width();
  })) << f.width()
      << " beside " << e.width();
  const int fw = f.width(), fh = f.height();

  struct Case {
    const char* side;
    int x, y;          // where the user leaves the window: 9 pixels off the side
    int farX, farY;    // 10 pixels off: no snap
    int snapX, snapY;  // where it snaps to
    FxPropertiesWindow::Side expected;
  };
  const Case cases[] = {
      {"right", e.right + 9, e.top + 20, e.right + 10, e.top + 20, e.right, e.top + 20,
       FxPropertiesWindow::kRight},
      {"left", e.left - fw - 9, e.top + 20, e.left - fw - 10, e.top + 20, e.left - fw, e.top + 20,
       FxPropertiesWindow::kLeft},
      {"above", e.left + 15, e.top - fh + 9, e.left + 15, e.top - fh + 10, e.left + 15, e.top - fh,
       FxPropertiesWindow::kAbove},
      {"below", e.left + 15, e.bottom - 9, e.left + 15, e.bottom - 10, e.left + 15, e.bottom,
       FxPropertiesWindow::kBelow},
  };
  auto placeAndWait = [&](int x, int y) {
    fx.setPosition(x, y);
    test::settleInput();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    placeAndWait(c.farX, c.farY);
    fx.getWindowRect(f);
    EXPECT_EQ(f.left, c.farX);
    EXPECT_EQ(f.top, c.farY);
    EXPECT_FALSE(fx.isSnapped());
    EXPECT_EQ(fx.side(), FxPropertiesWindow::kNoSide);
    placeAndWait(c.x, c.y);
    fx.getWindowRect(f);
    EXPECT_EQ(f.left, c.snapX);
    EXPECT_EQ(f.top, c.snapY);
    EXPECT_TRUE(fx.isSnapped());
    EXPECT_EQ(fx.side(), c.expected);
  }

  // Snapped to the right, it follows the Effects window with the same offset.
  placeAndWait(e.right + 5, e.top + 25);
  ASSERT_EQ(fx.side(), FxPropertiesWindow::kRight);
  window.setPosition(e.left + 30, e.top + 40);
  ASSERT_TRUE(test::pumpUntil([&] {
    fx.getWindowRect(f);
    return f.left == e.right + 30 && f.top == e.top + 25 + 40;
  })) << f.left
      << "," << f.top;

  // Resizing the Effects window grows the tree by as much.
  Rect treeBefore, treeAfter;
  window.tree().getWindowRect(treeBefore);
  window.getWindowRect(e);
  window.setSize(e.width() + 50, e.height() + 60);
  ASSERT_TRUE(test::pumpUntil([&] {
    window.tree().getWindowRect(treeAfter);
    return treeAfter.width() == treeBefore.width() + 50 && treeAfter.height() == treeBefore.height() + 60;
  })) << treeAfter.width()
      << "x" << treeAfter.height();
  // FX Properties follows once the server has the new size.
  EXPECT_TRUE(test::pumpUntil([&] {
    window.getWindowRect(e);
    fx.getWindowRect(f);
    return f.left == e.right;
  })) << f.left
      << " beside " << e.right;
}

TEST_F(EffectsFixture, ClosingAToolWindowHidesIt) {
  EffectsWindow& window = openWindow();
  for (Dialog* dialog : {static_cast<Dialog*>(&window), static_cast<Dialog*>(&window.fxProperties())}) {
    dialog->show(true);
    // Closed before the window system has mapped it, the late map would show it again.
    ASSERT_TRUE(test::pumpUntil([dialog] { return dialog->window()->IsShownOnScreen(); }));
    test::settleInput();
    dialog->window()->Close();
    test::settleInput();
    ASSERT_NE(dialog->window(), nullptr);
    EXPECT_FALSE(dialog->isVisible());
    dialog->show(true);
    EXPECT_TRUE(dialog->isVisible());
  }
}

// Runs Save As New Effect, typing the name into the dialog (null: the dialog is not
// expected), in the code page or in UTF-8; returns what it returned and the messages it
// showed.
bool runSaveAs(EffectsWindow& window, const char* name, std::vector<test::ShownMessage>& shown,
               bool utf8 = false) {
  test::MessageCatcher messages;
  bool asked = false;
  ModalHook::setDialogAnswer([&](Dialog& running) {
    auto& dialog = static_cast<SaveEffectAsDialog&>(running);
    asked = true;
    if (utf8) {
      dialog.nameField().setUtf8Text(name, false);
    } else {
      dialog.nameField().setText(name, false);
    }
    sendCommand(dialog.window(), IDOK, BN_CLICKED, findDialogItem(dialog.window(), IDOK));
    // A refused name leaves the dialog open.
    if (dialog.name().empty()) sendCommand(dialog.window(), IDCANCEL, BN_CLICKED, nullptr);
  });
  const bool saved = saveAsNewEffect(window, window.window());
  ModalHook::setDialogAnswer({});
  EXPECT_EQ(asked, name != nullptr);
  shown = messages.messages;
  return saved;
}

TEST_F(EffectsFixture, SaveAsNewEffectChecksTheNameAndWritesBesideTheSource) {
  const fs::path group = programFolder / "B";
  writeFile(group / "Bounce.fx", effectFile("Bounce"));
  EffectsWindow& window = openWindow();
  const std::string taken =
      "Please choose a different name for the effect. The name you have entered is already used.";
  const std::string enterName = "Please enter a new name for the effect.";

  std::vector<test::ShownMessage> shown;
  EXPECT_FALSE(runSaveAs(window, nullptr, shown));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].text, "No effect is selected.");

  select(window.tree().findEffect("Bounce"));
  struct Case {
    const char* name;
    bool saved;
    const char* message;  // null: none
  };
  const std::string tooLong(250, 'x');
  // 124 bytes here, 248 in the file's UTF-8 name.
  const std::string tooLongInUtf8(124, '\xE9');
  const Case cases[] = {
      {"", false, enterName.c_str()},
      {"a/b", false, enterName.c_str()},
      {"..", false, enterName.c_str()},
      {"a\tb", false, enterName.c_str()},
      {tooLong.c_str(), false, enterName.c_str()},
      {tooLongInUtf8.c_str(), false, enterName.c_str()},
      {"Gentle", true, nullptr},
      // Typed as the effect's own text; its file is named in UTF-8.
      {"Na\xEFve", true, nullptr},
      {"Gentle", false, taken.c_str()},
      {"Bounce", false, taken.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runSaveAs(window, c.name, shown), c.saved);
    if (c.message) {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().text, c.message);
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
  // Only the good names left a file, beside their source.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(group)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Bounce.fx", "my_Gentle.fx", "my_Na\xC3\xAFve.fx"}));
  TextEffect* gentle = EffectRegistry::instance().findEntrance("Gentle");
  ASSERT_NE(gentle, nullptr);
  EXPECT_EQ(gentle->alias, "Bounce");
  EXPECT_TRUE(gentle->hasAlias);
  EXPECT_EQ(gentle->sourcePath.str(), (group / "my_Gentle.fx").string());
  EXPECT_NE(readFile(group / "my_Gentle.fx").find("<text_fx name=\"Gentle\" alias=\"Bounce\""),
            std::string::npos);
  // Appended at the root, numbered after the loaded effects.
  const std::vector<std::string> rootTexts = childTexts(TVI_ROOT);
  ASSERT_GE(rootTexts.size(), 2u);
  EXPECT_EQ(rootTexts[rootTexts.size() - 2], "2 - Gentle");
  EXPECT_EQ(rootTexts.back(), "3 - Na\xEFve");
  EXPECT_EQ(window.tree().itemIcon(window.tree().findEffect("Gentle")), EffectTreeView::kUserEffectIcon);

  // After a restart it is listed among the user's effects.
  EffectsWindow& again = openWindowAfterRestart();
  const TreeItem item = again.tree().findEffect("Gentle");
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(again.tree().itemIcon(item), EffectTreeView::kUserEffectIcon);
}

// The name is text of the code page, as the tree and the file keep it: letters it lacks
// are refused by name and nothing is written; under the code page that has them the effect
// is saved, its file named in UTF-8, and it reads back as typed.
TEST_F(EffectsFixture, SaveAsNewEffectTakesTheLettersOfTheCodePage) {
  const fs::path group = programFolder / "B";
  writeFile(group / "Bounce.fx", effectFile("Bounce"));
  const char* typed = "Cie\u0144 \u017C\u00F3\u0142wia";
  const fs::path file = group / "my_Cie\u0144 \u017C\u00F3\u0142wia.fx";
  std::vector<test::ShownMessage> shown;
  {
    test::CodePageInUse western(1252);
    EffectsWindow& window = openWindow();
    select(window.tree().findEffect("Bounce"));
    EXPECT_FALSE(runSaveAs(window, typed, shown, true));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].utf8Text,
        "An effect's name cannot hold these letters: U+0144 \u0144, U+017C \u017C, U+0142 \u0142. Please "
        "remove them or type others in their place.");
    EXPECT_EQ(test::filesIn(group), std::vector<std::string>{"Bounce.fx"});
  }
  test::CodePageInUse polish(1250);
  EffectsWindow& window = openWindow();
  select(window.tree().findEffect("Bounce"));
  EXPECT_TRUE(runSaveAs(window, typed, shown, true));
  EXPECT_TRUE(shown.empty());
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(readFile(file).find("code_page=\"1250\""), std::string::npos);
  EffectsWindow& again = openWindowAfterRestart();
  const TreeItem item = again.tree().findEffect("Cie\xF1 \xBF\xF3\xB3wia");
  ASSERT_TRUE(item.IsOk());
  // The tree shows it as typed.
  EXPECT_NE(wxStringToUtf8(dynamic_cast<wxTreeCtrl*>(again.tree().window())->GetItemText(item)).find(typed),
            std::string::npos);
}

TEST_F(EffectsFixture, SaveAsNewEffectFallsBackToTheUsersFolder) {
  const fs::path group = programFolder / "B";
  writeFile(group / "Bounce.fx", effectFile("Bounce"));
  fs::permissions(group, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (::geteuid() == 0) {
    // The folder stays writable for root: every name it could take is taken instead.
    writeFile(group / "my_Gentle.fx", "taken");
    for (int n = 0; n <= 999; ++n) writeFile(group / ("my_Gentle" + std::to_string(n) + ".fx"), "taken");
  }
  EffectsWindow& window = openWindow();
  select(window.tree().findEffect("Bounce"));
  std::vector<test::ShownMessage> shown;
  EXPECT_TRUE(runSaveAs(window, "Gentle", shown));
  EXPECT_TRUE(shown.empty());
  const fs::path saved = dataHome / "quillora" / "FX" / "B" / "my_Gentle.fx";
  EXPECT_TRUE(fs::is_regular_file(saved));
  TextEffect* gentle = EffectRegistry::instance().findEntrance("Gentle");
  ASSERT_NE(gentle, nullptr);
  EXPECT_EQ(gentle->sourcePath.str(), saved.string());
  fs::permissions(group, fs::perms::owner_all, fs::perm_options::add);
}

// A save that no folder takes says why the last one refused it, and leaves no file.
TEST_F(EffectsFixture, SaveAsNewEffectThatNoFolderTakesSaysWhy) {
  const fs::path group = programFolder / "B";
  writeFile(group / "Bounce.fx", effectFile("Bounce"));
  EffectsWindow& window = openWindow();
  select(window.tree().findEffect("Bounce"));
  std::vector<test::ShownMessage> shown;
  bool saved = true;
  {
    // Less than an effect file: a full disk, wherever the file goes.
    test::FileSizeLimit limit(64);
    saved = runSaveAs(window, "Gentle", shown);
  }
  EXPECT_FALSE(saved);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(
      shown[0].text,
      "An error occurred while trying to save the new effect.\nThe file is larger than the system allows.");
  EXPECT_FALSE(fs::exists(group / "my_Gentle.fx"));
  EXPECT_FALSE(fs::exists(dataHome / "quillora" / "FX" / "B" / "my_Gentle.fx"));
  EXPECT_EQ(EffectRegistry::instance().findEntrance("Gentle"), nullptr);
}

// Saved effects another user could have put in place or changed are not listed: a file or
// folder of theirs in the person's effect folder, a link into a folder of theirs, or the
// whole folder once it is theirs. Nor is a new effect saved there; the reason names the
// place and its owner.
TEST_F(EffectsFixture, SavedEffectsAnotherUserCouldChangeAreNeitherListedNorWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give files to another user";
  constexpr uid_t kOther = 65534;
  const auto giveAway = [](const fs::path& path) {
    ASSERT_EQ(::lchown(path.c_str(), kOther, kOther), 0) << path;
  };
  writeFile(programFolder / "B" / "Bounce.fx", effectFile("Bounce"));
  const fs::path own = dataHome / "quillora" / "FX";
  writeFile(own / "my_Mine.fx", effectFile("Mine", "Bounce"));
  writeFile(own / "my_Theirs.fx", effectFile("Theirs", "Bounce"));
  giveAway(own / "my_Theirs.fx");
  writeFile(own / "T" / "my_Deep.fx", effectFile("Deep", "Bounce"));
  giveAway(own / "T");
  const fs::path elsewhere = root / "theirs";
  writeFile(elsewhere / "linked.fx", effectFile("Linked", "Bounce"));
  giveAway(elsewhere);
  fs::create_symlink(elsewhere / "linked.fx", own / "my_Linked.fx");

  test::MessageCatcher messages;
  const auto listed = [this](const char* name) { return effects->tree().findEffect(name).IsOk(); };
  openWindow();
  EXPECT_TRUE(listed("Bounce"));
  EXPECT_TRUE(listed("Mine"));
  for (const char* name : {"Theirs", "Deep", "Linked"}) EXPECT_FALSE(listed(name)) << name;

  // The folder made another user's (a home every user may write): nothing of it is listed.
  giveAway(dataHome / "quillora");
  fs::permissions(dataHome / "quillora", fs::perms::all);
  EffectsWindow& window = openWindow();
  EXPECT_FALSE(listed("Mine"));
  // Start-up tells of the folder; the window itself says nothing.
  EXPECT_TRUE(messages.messages.empty());

  // The source's folder is another user's as well: neither takes the new effect.
  giveAway(programFolder / "B");
  select(window.tree().findEffect("Bounce"));
  std::vector<test::ShownMessage> shown;
  EXPECT_FALSE(runSaveAs(window, "Gentle", shown));
  ASSERT_EQ(shown.size(), 1u);
  const passwd* other = ::getpwuid(kOther);
  EXPECT_EQ(shown[0].utf8Text,
            "An error occurred while trying to save the new effect.\n" + (dataHome / "quillora").string() +
                " belongs to another user, " + (other ? other->pw_name : std::to_string(kOther)) +
                ": Quillora reads and keeps nothing of yours where someone else can change it.");
  EXPECT_FALSE(fs::exists(programFolder / "B" / "my_Gentle.fx"));
  EXPECT_FALSE(fs::exists(own / "B"));
}

// A number field of the panel left with text that is not a number shows its previous
// value again and says what it takes; seconds take no sign. Real focus changes, as a
// user's Tab.
TEST_F(EffectsFixture, FxPropertiesRefusesTextThatIsNotANumber) {
  writeFile(programFolder / "Fade In.fx", effectFile("Fade In"));
  EffectsWindow& window = openWindow();
  window.show(true);
  FxPropertiesWindow& fx = window.fxProperties();
  fx.show(true);
  select(window.tree().findEffect("Fade In"));
  ASSERT_TRUE(test::pumpUntil([&] { return fx.window()->IsShownOnScreen(); }));
  TextEffect* fade = EffectRegistry::instance().findEntrance("Fade In");
  ASSERT_EQ(fx.shownEffect(), fade);
  auto* delay = dynamic_cast<EditField*>(Control::fromWindow(findDialogItem(fx.window(), 5904)));
  auto* speed = dynamic_cast<EditField*>(Control::fromWindow(findDialogItem(fx.window(), 6001)));
  ASSERT_NE(delay, nullptr);
  ASSERT_NE(speed, nullptr);
  const std::string delayShown = test::controlText(*delay);
  const std::string speedShown = test::controlText(*speed);
  const struct {
    EditField* field;
    const char* typed;
    std::string message;
    std::string restored;
  } cases[] = {
      {delay, "abc", "Please enter a valid Delay in seconds (0 or more).", delayShown},
      {speed, "-99999", "Please enter a valid Speed in seconds (0 or more).", speedShown},
      {speed, "1.5.2", "Please enter a valid Speed in seconds (0 or more).", speedShown},
  };
  for (const auto& c : cases) {
    test::MessageCatcher catcher;
    test::typeAndLeave(*c.field, c.typed, c.field == delay ? speed->window() : delay->window());
    ASSERT_TRUE(test::pumpUntil([&] { return !catcher.messages.empty(); })) << c.typed;
    EXPECT_EQ(catcher.messages[0].caption, "Invalid Input");
    EXPECT_EQ(catcher.messages[0].text, c.message);
    EXPECT_EQ(test::controlText(*c.field), c.restored) << c.typed;
    EXPECT_TRUE(test::pumpUntil([&] { return wxWindow::FindFocus() == c.field->window(); })) << c.typed;
    test::pumpEvents();
    EXPECT_EQ(catcher.messages.size(), 1u) << c.typed;
  }
  // A number goes through without a word and into the effect.
  test::MessageCatcher catcher;
  test::typeAndLeave(*delay, "0.75", speed->window());
  test::pumpEvents();
  EXPECT_TRUE(catcher.messages.empty());
  EXPECT_EQ(window.selectedEffect(), fade);
  EXPECT_EQ(fade->applyDelayMs, 750);
}

// A speed field that takes decimals only takes the minus key as well: "-99999" typed key by
// key is refused with the seconds message, not taken as 99999 seconds. A negative offset
// is no time, and goes through.
TEST_F(EffectsFixture, FxPropertiesRefusesANegativeSpeedTypedByKey) {
  writeFile(programFolder / "Ball.fx", effectFile("Ball"));
  writeFile(programFolder / "Drop Shadow.fx", effectFile("Drop Shadow"));
  EffectsWindow& window = openWindow();
  window.show(true);
  FxPropertiesWindow& fx = window.fxProperties();
  fx.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return fx.window()->IsShownOnScreen(); }));
  const auto field = [&](int id) {
    return dynamic_cast<EditField*>(Control::fromWindow(findDialogItem(fx.window(), id)));
  };
  const auto typeKeys = [&](EditField& edit, const char* keys, wxWindow* next) {
    auto* text = static_cast<wxTextCtrl*>(edit.window());
    ASSERT_TRUE(test::focusWindow(text));
    text->SelectAll();
    for (const char* key = keys; *key; ++key) {
      ASSERT_TRUE(test::gtk::pressKey(text, *key));
      test::settleInput();
    }
    next->SetFocus();
    test::settleInput();
  };

  select(window.tree().findEffect("Ball"));
  ASSERT_EQ(fx.shownEffect(), EffectRegistry::instance().findEntrance("Ball"));
  EditField* speed = field(6001);
  EditField* delay = field(5904);
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(delay, nullptr);
  const std::string speedShown = test::controlText(*speed);
  {
    test::MessageCatcher catcher;
    typeKeys(*speed, "-99999", delay->window());
    ASSERT_TRUE(test::pumpUntil([&] { return !catcher.messages.empty(); }));
    EXPECT_EQ(catcher.messages[0].caption, "Invalid Input");
    EXPECT_EQ(catcher.messages[0].text, "Please enter a valid Speed in seconds (0 or more).");
    EXPECT_EQ(test::controlText(*speed), speedShown);
  }

  select(window.tree().findEffect("Drop Shadow"));
  EditField* offset = field(6001);  // X Offset, beside Y Offset
  EditField* offsetY = field(6003);
  ASSERT_NE(offset, nullptr);
  ASSERT_NE(offsetY, nullptr);
  test::MessageCatcher catcher;
  typeKeys(*offset, "-7", offsetY->window());
  test::pumpEvents();
  EXPECT_TRUE(catcher.messages.empty());
  EXPECT_EQ(test::controlText(*offset), "-7");
}

// Both tool windows carry the program's icon, as the main window does.
TEST_F(EffectsFixture, ToolWindowsCarryTheProgramIcon) {
  EffectsWindow& window = openWindow();
  for (Dialog* dialog : std::initializer_list<Dialog*>{&window, &window.fxProperties()}) {
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(dialog->window());
    ASSERT_NE(topLevel, nullptr);
    const wxIconBundle& icons = topLevel->GetIcons();
    ASSERT_FALSE(icons.IsEmpty());
    EXPECT_TRUE(icons.GetIconByIndex(0).IsOk());
    EXPECT_GT(icons.GetIconByIndex(0).GetWidth(), 0);
  }
}

// Where the open list of a drop-down box stands on the screen: the top of the program's
// mapped pop-up window, or nothing while none is shown.
std::optional<int> shownPopupTop() {
  using test::gtk::symbol;
  struct ListNode {  // GList
    void* data;
    ListNode* next;
    ListNode* prev;
  };
  auto toplevels = symbol<ListNode* (*)()>("gtk_window_list_toplevels");
  auto listFree = symbol<void (*)(ListNode*)>("g_list_free");
  auto windowType = symbol<int (*)(void*)>("gtk_window_get_window_type");
  auto mapped = symbol<int (*)(void*)>("gtk_widget_get_mapped");
  auto windowOf = symbol<void* (*)(void*)>("gtk_widget_get_window");
  auto origin = symbol<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  if (!toplevels || !listFree || !windowType || !mapped || !windowOf || !origin) return std::nullopt;
  std::optional<int> top;
  ListNode* all = toplevels();
  for (ListNode* node = all; node; node = node->next) {
    constexpr int kPopupType = 1;  // GTK_WINDOW_POPUP
    if (windowType(node->data) != kPopupType || !mapped(node->data) || !windowOf(node->data)) continue;
    int x = 0, y = 0;
    origin(windowOf(node->data), &x, &y);
    top = y;
  }
  listFree(all);
  return top;
}

// The Auto Preview list of a window at the top of the screen opens below its box, not
// with the chosen row over the box and the rows above it off the screen.
TEST_F(EffectsFixture, AutoPreviewListOpensBelowItsBoxAtTheTopOfTheScreen) {
  EffectsWindow& window = openWindow();
  window.setPosition(40, 0);
  window.show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return window.window()->IsShownOnScreen(); }));
  wxWindow* box = window.autoPreviewList().window();
  window.autoPreviewList().setCurSel(2);  // the last row chosen: most rows above it
  test::settleInput();
  auto popup = test::gtk::symbol<void (*)(void*)>("gtk_combo_box_popup");
  auto popdown = test::gtk::symbol<void (*)(void*)>("gtk_combo_box_popdown");
  ASSERT_TRUE(popup && popdown);
  popup(box->GetHandle());
  ASSERT_TRUE(test::pumpUntil([] { return shownPopupTop().has_value(); }));
  const int listTop = *shownPopupTop();
  popdown(box->GetHandle());
  test::pumpEvents();
  const int boxTop = box->GetScreenPosition().y;
  EXPECT_GE(listTop, 0);
  EXPECT_GT(listTop, boxTop) << "the list covers its box";
}

TEST_F(EffectsFixture, WindowsLookRight) {
  writeFile(programFolder / "B" / "Bounce.fx", effectFile("Bounce"));
  writeFile(programFolder / "F" / "Fade In.fx", effectFile("Fade In"));
  writeFile(programFolder / "[None].fx", effectFile("[None]"));
  writeFile(dataHome / "quillora" / "FX" / "mine.fx", effectFile("Mine", "Bounce"));
  EffectsWindow& window = openWindow();
  window.setPosition(40, 40);
  window.show(true);
  window.tree().findFolder(TVI_ROOT, "B");
  effects->tree().selectItem(window.tree().findEffect("Bounce"));
  test::pumpEvents();
  Rect e;
  window.getWindowRect(e);
  window.fxProperties().setPosition(e.right, e.top);
  window.fxProperties().show(true);
  ASSERT_TRUE(test::pumpUntil([&] { return window.window()->IsShownOnScreen(); }));
  test::keepScreenshot(window.window(), "effects-window");
  test::keepScreenshot(window.fxProperties().window(), "fx-properties-window");
}

}  // namespace
