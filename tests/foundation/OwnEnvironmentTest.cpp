// The variables the program sets for its own libraries stay with it: the programs it starts
// for the user (a viewer, a browser, a desktop tool) run in the user's environment.
#include <gtest/gtest.h>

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
