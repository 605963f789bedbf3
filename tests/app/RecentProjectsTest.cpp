// The recent projects: the working list, its submenu, and its place in the settings.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <fstream>
#include <string>

#include "app/Preferences.h"
#include "app/RecentProjectsMenu.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/NativePath.h"
#include "foundation/util/RegistryKey.h"
#include "foundation/util/Utf8Prefix.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"
#include "support/ScopedEnvironment.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

// Makes a real file, parent folders included, and returns its path. The file has to exist because
// loading the preferences drops entries whose file is gone, as the deletion test below relies on.
PathString makeProject(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder);
  const fs::path file = folder / name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed out.
  std::ofstream(file) << "<xml/>";
  return file.string();
}

// Reads back what save() wrote, not what a Preferences object holds. The names are sorted so that
// comparisons don't depend on the order valueNames() gives them in. The check is an EXPECT because
// gtest's ASSERT macros can't be used in a function that returns a value.
std::vector<std::string> storedNames() {
  RegistryKey key;
  EXPECT_TRUE(key.open(Preferences::kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kRead));
  std::vector<std::string> names;
  for (const std::string& name : key.valueNames()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also takes in recent_projects_max, which the counts below include.
    if (name.rfind("recent_projects", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string storedString(const char* name) {
  RegistryKey key;
  EXPECT_TRUE(key.open(Preferences::kKeyPath, RegistryKey::kCurrentUser, RegistryKey::kRead));
  char text[RecentProjectsList::kPathCapacity];
  // A missing value comes back as a text that equals no project path, so the comparison fails with
  // a readable message.
  return key.readString(name, text, sizeof text) ? text : "(missing)";
}

// A File menu of twelve items, the recent projects going in at position 11.
struct FileMenu {
  FileMenu() {
    // Ids run from 100 to 111, so position 11 is the last item and position 12 holds none.
    for (int i = 0; i < 12; ++i) menu.Append(toWxId(100 + i), wxString::Format("Item %d", i));
  }
  wxMenu menu;
};

}  // namespace

TEST(RecentProjects, TheSamePathTwiceLeavesOneEntryAtTheFront) {
  test::ScopedXdgFolders xdg;
  const PathString a = makeProject(xdg.root(), "a.qlp");
  const PathString b = makeProject(xdg.root(), "b.qlp");
  RecentProjectsList list;
  EXPECT_TRUE(list.add(a));
  EXPECT_TRUE(list.add(b));
  EXPECT_TRUE(list.add(a));
  // The list goes from [a] to [b, a] to [a, b]: adding a known path moves it to the front.
  EXPECT_EQ(list.entries(), (std::vector<PathString>{a, b}));
  // Linux names differ by case: these are two files.
  const PathString upper = (xdg.root() / "A.qlp").string();
  // No file was made under this name, so add() itself doesn't ask for one to exist.
  list.add(upper);
  EXPECT_EQ(list.entries().size(), 3u);
  // A relative path is taken from the program's folder and stored absolute.
  list.add("rel.qlp");
  EXPECT_EQ(list.entries()[0], getProgramFilePath().getFolder(true) + "rel.qlp");
  EXPECT_FALSE(list.add(""));
}

TEST(RecentProjects, SixProjectsShowTheFiveMostRecentAndSurviveARestart) {
  QUILLORA_NEEDS_UI();
  // Has to stand before the first Preferences object: load() and save() below work on the settings
  // file in this scratch folder.
  test::ScopedXdgFolders xdg;
  std::vector<PathString> projects;
  // The folder's name holds an ampersand, which wxWidgets menus take as a mnemonic mark unless it
  // is doubled, and characters outside ASCII. The label and settings checks below therefore cover
  // escaping and encoding too.
  for (const char* name : {"p0.qlp", "p1.qlp", "p2.qlp", "p3.qlp", "p4.qlp", "p5.qlp"})
    projects.push_back(makeProject(xdg.root() / "p & q \xC3\xA9 \xD0\x94\xD0\xBE\xD0\xBA", name));

  Preferences preferences;
  ASSERT_TRUE(preferences.load());
  FileMenu file;
  RecentProjectsMenu recent;
  ASSERT_TRUE(recent.attach(&file.menu, 11, 3000, 5000));
  recent.loadFrom(preferences.recentProjects);
  recent.rebuild();
  for (const PathString& project : projects) ASSERT_TRUE(recent.addProject(project, true));

  // Attaching keeps the item's text but changes its id from 111 to 3000.
  wxMenuItem* holder = file.menu.FindItemByPosition(11);
  ASSERT_EQ(holder->GetSubMenu(), recent.menu().handle());
  EXPECT_EQ(fromWxId(holder->GetId()), 3000);
  EXPECT_EQ(fromWxString(holder->GetItemLabelText()), "Item 11");
  wxMenu* submenu = recent.menu().handle();
  ASSERT_EQ(submenu->GetMenuItemCount(), 5u);
  for (int i = 0; i < 5; ++i) {
    // Newest first: row 0 is command 5000 and projects[5], row 4 is command 5004 and projects[1].
    // The oldest, projects[0], has fallen off.
    wxMenuItem* item = submenu->FindItemByPosition(i);
    EXPECT_EQ(fromWxId(item->GetId()), 5000 + i);
    // The scratch folder's long name may be shown shortened.
    EXPECT_EQ(item->GetItemLabelText(), wxString::FromUTF8(utf8ShortenedInTheMiddle(
                                            projects[5 - i].str(), RecentProjectsMenu::kMaxShownCharacters)))
        << i;
    ASSERT_NE(recent.pathForCommand(5000 + i), nullptr);
    EXPECT_EQ(*recent.pathForCommand(5000 + i), projects[5 - i]);
  }
  // The ids just below and just past 5000 to 5004 give null, so a caller must check the pointer
  // before using it.
  EXPECT_EQ(recent.pathForCommand(4999), nullptr);
  EXPECT_EQ(recent.pathForCommand(5005), nullptr);
  EXPECT_EQ(Menu::menuData(submenu), 3000u);

  // The projects were added to the menu's list, so they must be handed to the preferences before
  // save() for the file to hold them.
  recent.storeInto(preferences.recentProjects);
  preferences.save();
  // Stored names count from 1 while command ids count from 0: recent_projects_1 is what command
  // 5000 opens.
  EXPECT_EQ(storedString("recent_projects_1"), std::string(projects[5]));
  EXPECT_EQ(storedString("recent_projects_5"), std::string(projects[1]));
  // The settings file holds the path as UTF-8 text, not encoded twice.
  {
    std::ifstream in(xdg.settingsFile());
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches the raw file, since a reader and a writer that erred alike would still agree. The
    // name before and the line break after make the whole value match.
    EXPECT_NE(file.find("recent_projects_1=" + projects[5].str() + "\n"), std::string::npos) << file;
  }
  EXPECT_EQ(storedNames(),
            (std::vector<std::string>{"recent_projects_1", "recent_projects_2", "recent_projects_3",
                                      "recent_projects_4", "recent_projects_5", "recent_projects_max"}));

  // The next run sees the same menu.
  Preferences restarted;
  ASSERT_TRUE(restarted.load());
  FileMenu again;
  RecentProjectsMenu reloaded;
  ASSERT_TRUE(reloaded.attach(&again.menu, 11, 3000, 5000));
  reloaded.loadFrom(restarted.recentProjects);
  reloaded.rebuild();
  // Asserted first because the loop below dereferences each path without a check.
  ASSERT_EQ(reloaded.list().entries().size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*reloaded.pathForCommand(5000 + i), projects[5 - i]);
}

TEST(RecentProjects, DeletedFilesAreDroppedAndLongPathsKept) {
  test::ScopedXdgFolders xdg;
  // Longer than the 260 characters of the old limit, which would have ended the list.
  fs::path deep = xdg.root();
  // Eight names of 40 characters, each with its separator, add 328 characters to the root, while
  // each single name stays within the file system's limit.
  for (int i = 0; i < 8; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  const PathString kept = makeProject(deep, "kept.qlp");
  const PathString gone = makeProject(xdg.root(), "gone.qlp");
  const PathString last = makeProject(xdg.root(), "last.qlp");
  ASSERT_GT(kept.size(), 300u);
  {
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    // Saved newest first this is last, gone, kept. The deleted file sits in the middle, so the
    // test also shows that a missing entry doesn't end the reading of those after it.
    preferences.recentProjects.add(kept);
    preferences.recentProjects.add(gone);
    preferences.recentProjects.add(last);
    preferences.save();
  }
  fs::remove(std::string(gone));
  Preferences preferences;
  ASSERT_TRUE(preferences.load());
  EXPECT_EQ(preferences.recentProjects.entries(), (std::vector<PathString>{last, kept}));
}

TEST(RecentProjects, MaximumZeroSavesOnlyTheMaximumAndDroppedEntriesNeverReturn) {
  test::ScopedXdgFolders xdg;
  {
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    for (int i = 0; i < 4; ++i)
      preferences.recentProjects.add(makeProject(xdg.root(), std::to_string(i) + ".qlp"));
    preferences.save();
  }
  // Four projects and the maximum.
  EXPECT_EQ(storedNames().size(), 5u);
  {
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    preferences.recentProjects.setMaximum(0);
    preferences.save();
  }
  EXPECT_EQ(storedNames(), std::vector<std::string>{"recent_projects_max"});
  // Raising the maximum again brings back nothing that was dropped.
  {
    Preferences preferences;
    ASSERT_TRUE(preferences.load());
    EXPECT_TRUE(preferences.recentProjects.entries().empty());
    // The save under a maximum of zero removed the numbered values, so a higher maximum finds
    // nothing to show. Within one run it does bring entries back, as the menu test below shows.
    preferences.recentProjects.setMaximum(5);
    preferences.save();
  }
  Preferences preferences;
  ASSERT_TRUE(preferences.load());
  EXPECT_TRUE(preferences.recentProjects.entries().empty());
}

TEST(RecentProjects, MenuWithMaximumZeroIsEmptyAndKnowsNoCommand) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  FileMenu file;
  RecentProjectsMenu recent;
  EXPECT_FALSE(recent.attach(&file.menu, 12, 3000, 5000));  // no item there
  // The refused attach leaves the object usable: the same one is attached here with the same ids.
  ASSERT_TRUE(recent.attach(&file.menu, 11, 3000, 5000));
  recent.addProject(makeProject(xdg.root(), "a.qlp"), true);
  EXPECT_NE(recent.pathForCommand(5000), nullptr);
  recent.setMaximum(0, true);
  EXPECT_EQ(recent.menu().getItemCount(), 0);
  // The project is still in memory, but a command is answered only for entries within the maximum.
  EXPECT_EQ(recent.pathForCommand(5000), nullptr);
  // Entries beyond the maximum stay in memory.
  recent.setMaximum(5, true);
  EXPECT_EQ(recent.menu().getItemCount(), 1);
}

// A file name of 250 bytes is shown shortened in the middle, its folder and extension in
// view; the command still opens the whole path.
TEST(RecentProjects, ALongNameIsShortenedInTheMenu) {
  QUILLORA_NEEDS_UI();
  test::ScopedXdgFolders xdg;
  // 246 letters and the extension make 250 bytes, just under the 255 that common Linux file
  // systems allow for a name.
  const PathString project = makeProject(xdg.root(), std::string(246, 'n') + ".qlp");
  FileMenu file;
  RecentProjectsMenu recent;
  ASSERT_TRUE(recent.attach(&file.menu, 11, 3000, 5000));
  ASSERT_TRUE(recent.addProject(project, true));
  const wxString label = recent.menu().handle()->FindItemByPosition(0)->GetItemLabelText();
  EXPECT_EQ(label.length(), RecentProjectsMenu::kMaxShownCharacters);
  EXPECT_TRUE(label.StartsWith(wxString::FromUTF8(xdg.root().string().substr(0, 40))));
  EXPECT_TRUE(label.EndsWith("nnnn.qlp"));
  // These three bytes are one UTF-8 character, the mark left where the middle was cut. It counts
  // once in the length checked above, as wxString counts characters here and not bytes.
  EXPECT_NE(label.Find(wxString::FromUTF8("\xE2\x80\xA6")), wxNOT_FOUND);
  ASSERT_NE(recent.pathForCommand(5000), nullptr);
  EXPECT_EQ(*recent.pathForCommand(5000), project);
}
