// The project file type on the desktop, registered in the test's own XDG folders.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "ImageFixtures.h"
#include "foundation/util/FileTypeRegistration.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kType = "application/x-quillora-project";

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file below the folder with its change time, to see that nothing was touched.
std::map<std::string, fs::file_time_type> snapshot(const fs::path& folder) {
  std::map<std::string, fs::file_time_type> times;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    times[entry.path().string()] = entry.last_write_time(error);
  return times;
}

std::vector<uint8_t> icon48() {
  test::PngRecipe recipe;
  recipe.width = recipe.height = 48;
  recipe.rows.assign(48 * (1 + 48 * 3), 0x80);
  for (size_t row = 0; row < 48; ++row) recipe.rows[row * (1 + 48 * 3)] = 0;  // no filter
  return test::makePng(recipe);
}

struct Desktop {
  Desktop() : xdg() {
    // The tools fall back on the home folder for what the XDG variables do not name:
    // a home of the test's own shows that nothing went there.
    home = xdg.root() / "home";
    fs::create_directories(home);
    xdg.environment().set("HOME", home.string());
    xdg.environment().set("XDG_DATA_DIRS", "/usr/share");
    xdg.environment().set("XDG_CONFIG_DIRS", "/etc/xdg");
  }
  test::ScopedXdgFolders xdg;
  fs::path home;
};

}  // namespace

TEST(FileTypeRegistration, ExecArgumentsCannotChangeTheCommand) {
  const struct {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/quillora/quillora", R"("/opt/quillora/quillora")"},
      {"/home/a b/quillora", R"("/home/a b/quillora")"},
      {"/tmp/$HOME/q", R"("/tmp/\\$HOME/q")"},
      {"/tmp/`id`/q", R"("/tmp/\\`id\\`/q")"},
      {"/tmp/\"x\"/q", R"("/tmp/\\"x\\"/q")"},
      {"/tmp/back\\slash/q", R"("/tmp/back\\\\slash/q")"},
      {"/tmp/100%f/q", R"("/tmp/100%%f/q")"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopExecArgument(c.path), c.exec) << c.path;
}

TEST(FileTypeRegistration, TheDesktopOpensProjectsWithTheProgram) {
  Desktop desktop;
  const fs::path folder = desktop.xdg.root() / "Prog $HOME `x` 100%";
  fs::create_directories(folder);
  const fs::path program = folder / "quillora";
  std::ofstream(program) << "#!/bin/sh\n";
  fs::permissions(program, fs::perms::owner_all);
  const std::vector<uint8_t> icon = icon48();

  ASSERT_TRUE(
      registerFileType(".qlp", kType, "Quillora Project", "quillora", "Quillora", icon, program.string()));

  const fs::path data = desktop.xdg.data();
  const fs::path entry = data / "applications/quillora.desktop";
  const test::ToolResult validate =
      test::runTool("desktop-file-validate " + test::shellQuoted(entry.string()) + " 2>&1");
  EXPECT_EQ(validate.exitCode, 0) << validate.output << fileText(entry);
  EXPECT_NE(fileText(entry).find("Exec=" + desktopExecArgument(program.string()) + " %f\n"),
            std::string::npos);

  const std::string globs = fileText(data / "mime/globs2");
  EXPECT_NE(globs.find(std::string(kType) + ":*.qlp"), std::string::npos) << globs;
  EXPECT_NE(fileText(data / "mime/packages/application-x-quillora-project.xml").find("Quillora Project"),
            std::string::npos);
  EXPECT_EQ(test::readFileBytes(data / "icons/hicolor/48x48/mimetypes/application-x-quillora-project.png"),
            icon);

  const test::ToolResult query = test::runTool(std::string("xdg-mime query default ") + kType);
  EXPECT_EQ(query.output, "quillora.desktop\n");

  // A second registration finds everything in place and touches nothing.
  const auto before = snapshot(desktop.xdg.root());
  ASSERT_TRUE(
      registerFileType(".qlp", kType, "Quillora Project", "quillora", "Quillora", icon, program.string()));
  EXPECT_EQ(snapshot(desktop.xdg.root()), before);

  // Nothing went to the home folder: the real one would have stayed untouched as well.
  EXPECT_TRUE(fs::is_empty(desktop.home));
}

// Start-up writes the files itself and leaves the slow tools for later: they are asked
// for only when a file was missing or differed.
TEST(FileTypeRegistration, ToolsAreAskedForOnlyWhenAFileChanged) {
  Desktop desktop;
  const std::vector<uint8_t> icon = icon48();
  const fs::path data = desktop.xdg.data();
  auto write = [&](const std::string& program) {
    return writeFileTypeFiles(".qlp", kType, "Quillora Project", "quillora", "Quillora", icon, program);
  };
  const std::vector<DesktopToolCommand> tools = {
      {"update-mime-database", (data / "mime").string()},
      {"update-desktop-database", (data / "applications").string()},
      {"xdg-mime", "default", "quillora.desktop", kType}};
  struct Step {
    const char* what;
    std::function<void()> before;
    std::string program;
    bool toolsAsked;
  };
  const Step steps[] = {
      {"a fresh home", [] {}, "/opt/quillora/quillora", true},
      {"the same start again", [] {}, "/opt/quillora/quillora", false},
      {"the program moved", [] {}, "/usr/local/bin/quillora", true},
      {"the desktop entry removed", [&] { fs::remove(data / "applications/quillora.desktop"); },
       "/usr/local/bin/quillora", true},
      {"the type's description edited",
       [&] {
         std::ofstream(data / "mime/packages/application-x-quillora-project.xml", std::ios::app) << " ";
       },
       "/usr/local/bin/quillora", true},
      {"everything in place", [] {}, "/usr/local/bin/quillora", false},
  };
  for (const Step& step : steps) {
    step.before();
    const FileTypeFiles files = write(step.program);
    EXPECT_TRUE(files.written) << step.what;
    EXPECT_EQ(files.tools, step.toolsAsked ? tools : std::vector<DesktopToolCommand>{}) << step.what;
  }
  // Nothing ran: the databases the tools make are not there.
  EXPECT_FALSE(fs::exists(data / "mime/globs2"));
}

TEST(FileTypeRegistration, UnsafeProgramPathsAreRefused) {
  Desktop desktop;
  for (const std::string& path : {std::string("relative/quillora"), std::string("/tmp/line\nbreak/q"),
                                  std::string("/tmp/\xFF\xFE/q"), std::string()}) {
    EXPECT_FALSE(registerFileType(".qlp", kType, "Quillora Project", "quillora", "Quillora", {}, path))
        << path;
  }
  EXPECT_FALSE(fs::exists(desktop.xdg.data() / "applications/quillora.desktop"));
}

// In a home every user may write (a shared /tmp home), another user made the configuration
// or the data folder and put links of theirs in it: the desktop's default would go through
// them into the person's own file, and entries there name what the desktop starts. Nothing
// is written in such a folder, and the result says which and why.
TEST(FileTypeRegistration, NothingGoesWhereAnotherUserCanChangeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  constexpr uid_t kOther = 65534;
  const char* const kProgram = "/opt/quillora/quillora";
  const passwd* other = ::getpwuid(kOther);
  const std::string otherName = other ? other->pw_name : std::to_string(kOther);
  const struct {
    const char* name;
    const char* theirs;  // the folder another user made in the shared home
    bool dataWritten;
    std::vector<DesktopToolCommand> tools;
  } cases[] = {
      {"the configuration folder", ".config", true, {{"update-mime-database"}, {"update-desktop-database"}}},
      {"the data folder", ".local", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Desktop desktop;
    const fs::path home = desktop.xdg.root() / "shared";
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all | fs::perms::sticky_bit);
    const fs::path theirs = home / c.theirs;
    fs::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), kOther, kOther), 0);
    fs::permissions(theirs, fs::perms::all);
    const fs::path config = home / ".config";
    const fs::path data = home / ".local/share";
    fs::create_directories(config);
    fs::create_directories(data);
    // The person's private file, which the other user's link names: the tool writes its
    // new list under that name and then moves it over the old one.
    const fs::path mine = desktop.xdg.root() / "private.conf";
    std::ofstream(mine) << "private";
    fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = config / "mimeapps.list.new";
    fs::create_symlink(mine, link);
    ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
    desktop.xdg.environment().set("XDG_CONFIG_HOME", config.string());
    desktop.xdg.environment().set("XDG_DATA_HOME", data.string());

    // What may run, runs; the person's file stays as it was.
    EXPECT_FALSE(registerFileType(".qlp", kType, "Quillora Project", "quillora", "Quillora", {}, kProgram));
    EXPECT_EQ(fileText(mine), "private");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(config / "mimeapps.list"));
    EXPECT_EQ(fs::exists(data / "applications/quillora.desktop"), c.dataWritten);

    // The files as a start writes them, one of them changed: the tools it asks for, and why
    // not the others.
    fs::remove(data / "applications/quillora.desktop");
    const FileTypeFiles files =
        writeFileTypeFiles(".qlp", kType, "Quillora Project", "quillora", "Quillora", {}, kProgram);
    EXPECT_FALSE(files.written);
    std::vector<DesktopToolCommand> tools;
    for (const DesktopToolCommand& tool : files.tools) tools.push_back({tool.front()});
    EXPECT_EQ(tools, c.tools);
    EXPECT_EQ(files.refusal.textId, 61720u);
    ASSERT_EQ(files.refusal.names.size(), 2u);
    EXPECT_EQ(fs::path(files.refusal.names[0]), theirs);
    EXPECT_EQ(files.refusal.names[1], otherName);
    EXPECT_EQ(fs::path(files.refusedFolder), c.dataWritten ? config : data / "mime/packages");
  }
}
