// The variables the program sets for its own libraries stay with it: the programs it starts
// for the user (a viewer, a browser, a desktop tool) run in the user's environment.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/util/ChildProcess.h"
#include "foundation/util/DesktopOpener.h"
#include "foundation/util/OwnEnvironment.h"
#include "foundation/util/UserFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

// Set once per process: the program, too, sets its own variables once and keeps them.
constexpr const char* kOwn = "QUILLORA_TEST_OWN_VARIABLE";
constexpr const char* kUsers = "QUILLORA_TEST_USERS_VARIABLE";

void setVariablesOnce() {
  static const bool done = [] {
    ::setenv(kUsers, "the user's", 1);
    setOwnVariable(kUsers, "the program's");  // the user's value stays and is passed on
    setOwnVariable(kOwn, "the program's");
    return true;
  }();
  (void)done;
}

std::string readAll(const fs::path& path) {
  const std::vector<uint8_t> bytes = test::readFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(OwnEnvironment, ProgramsStartedSeeTheUsersVariablesButNotTheProgramsOwn) {
  setVariablesOnce();
  EXPECT_STREQ(std::getenv(kOwn), "the program's") << "the program itself runs with it";
  EXPECT_STREQ(std::getenv(kUsers), "the user's");
  std::string seen;
  ASSERT_TRUE(runProgram(
      {"/bin/sh", "-c", std::string("printf '%s|%s' \"${") + kOwn + "-unset}\" \"${" + kUsers + "-unset}\""},
      &seen));
  EXPECT_EQ(seen, "unset|the user's");
  ASSERT_TRUE(runProgram({"/bin/sh", "-c", "[ -n \"$PATH\" ]"})) << "everything else is passed on";
}

// A variable the program replaces for its own libraries (a folder of another user's) stays
// the person's for the programs it starts and for the folders it keeps the person's files
// in; one the person had not set stays unset for them.
TEST(OwnEnvironment, AReplacedVariableStaysThePersonsForProgramsStartedAndThePersonsFolders) {
  constexpr const char* kReplaced = "QUILLORA_TEST_REPLACED_FOLDER";
  constexpr const char* kAdded = "QUILLORA_TEST_ADDED_FOLDER";
  static const bool done = [&] {
    ::setenv(kReplaced, "/the/persons", 1);
    ::unsetenv(kAdded);
    overrideOwnVariable(kReplaced, "/the/programs");
    overrideOwnVariable(kReplaced, "/the/programs/again");
    overrideOwnVariable(kAdded, "/the/programs");
    return true;
  }();
  (void)done;
  EXPECT_STREQ(std::getenv(kReplaced), "/the/programs/again") << "the program's libraries use it";
  EXPECT_STREQ(personsVariable(kReplaced), "/the/persons");
  EXPECT_EQ(personsVariable(kAdded), nullptr);
  EXPECT_EQ(userBaseFolder(kReplaced, "below"), fs::path("/the/persons"));
  std::string seen;
  ASSERT_TRUE(
      runProgram({"/bin/sh", "-c",
                  std::string("printf '%s|%s' \"${") + kReplaced + "-unset}\" \"${" + kAdded + "-unset}\""},
                 &seen));
  EXPECT_EQ(seen, "/the/persons|unset");
}

TEST(OwnEnvironment, AWebAddressGoesToTheOpenerAloneAndWithoutTheProgramsVariables) {
  setVariablesOnce();
  const fs::path folder = fs::canonical(test::scratchFolder());
  const fs::path bin = folder / "bin";
  fs::create_directory(bin);
  const fs::path record = folder / "opened.txt";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"${" << kOwn << "-unset}\" > \"" << record.string()
           << ".part\"\n/bin/mv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  test::ScopedEnvironment environment;
  environment.set("PATH", bin.string());

  for (const char* notWeb : {"file:///etc/passwd", "javascript:alert(1)", "-http://x", "HTTP"})
    EXPECT_FALSE(openWebAddress(notWeb)) << notWeb;
  const std::string address = "https://example.com/a b?c=$(touch pwned)&d";
  ASSERT_TRUE(openWebAddress(address));
  test::waitUntil([&] { return fs::exists(record); });
  EXPECT_EQ(readAll(record), "1\n" + address + "\nunset\n");
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

// The browser the desktop names for the address's scheme is held to the rule for the
// person's files, links followed: an entry in another user's folder (the person's
// applications folder a link to it) is not run, nor is the opener, which would run it; the
// caller hears the entry and its owner. The person's own entry lets the opener run.
TEST(OwnEnvironment, AWebAddressGoesToNoBrowserEntryOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give folders to another user";
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "there is no user nobody";
  // First: it empties the test's scratch folder.
  test::ScopedXdgFolders xdg;
  const fs::path folder = fs::canonical(xdg.root());
  const fs::path bin = folder / "bin";
  fs::create_directory(bin);
  const fs::path opened = folder / "opener.ran";
  {
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\n: > \"" << opened.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The desktop's own tool answers which browser it is.
  xdg.environment().set("PATH", bin.string() + ":/usr/bin:/bin");
  fs::create_directories(xdg.config());
  fs::create_directories(xdg.data());
  std::ofstream(xdg.config() / "mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/https=evilweb.desktop\n";
  const fs::path others = folder / "others";
  fs::create_directory(others);
  const std::string entry = "[Desktop Entry]\nType=Application\nName=Browser\nExec=/bin/true %u\n";
  std::ofstream(others / "evilweb.desktop") << entry;
  ASSERT_EQ(::chown(others.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(::chown((others / "evilweb.desktop").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  fs::permissions(others, fs::perms::all);
  const fs::path applications = xdg.data() / "applications";
  fs::create_directory_symlink(others, applications);

  RefusedEntry refused;
  EXPECT_FALSE(openWebAddress("https://example.com/", &refused));
  EXPECT_EQ(refused.entry, (applications / "evilweb.desktop").string());
  EXPECT_NE(std::find(refused.why.names.begin(), refused.why.names.end(), "nobody"), refused.why.names.end());
  EXPECT_FALSE(fs::exists(opened)) << "the opener was started";

  fs::remove(applications);
  fs::create_directory(applications);
  std::ofstream(applications / "evilweb.desktop") << entry;
  refused = {};
  ASSERT_TRUE(openWebAddress("https://example.com/", &refused));
  EXPECT_TRUE(refused.entry.empty());
  EXPECT_TRUE(test::waitUntil([&] { return fs::exists(opened); }));
}
