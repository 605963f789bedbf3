/*
 * Reads small files, an entry under /proc and paths that cannot be opened through
 * readFileContents, and checks for each the returned flag, the kind of failure, the message number
 * made from it and what is left in the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/util/FileContents.h"
#include "support/TestSupport.h"

using namespace quillora;

TEST(FileContents, ReadsWhatAFileHoldsUpToTheLimitAndNoMoreThanItClaims) {
  namespace fs = std::filesystem;
  const fs::path folder = test::scratchFolder();
  using Kind = ReadFailure::Kind;
  struct Case {
    const char* name;
    std::string path;
    uintmax_t limit;
    Kind failure;  // kNone: read
    uint32_t reason;
  };
  std::ofstream(folder / "ten") << "0123456789";
  // The unnamed streams close at the end of their statements, so both files are complete before
  // they are read.
  std::ofstream(folder / "empty");
  const Case cases[] = {
      {"exactly at the limit", (folder / "ten").string(), 10, Kind::kNone, 0},
      {"a byte over the limit", (folder / "ten").string(), 9, Kind::kTooLarge, 61675},
      {"empty", (folder / "empty").string(), 10, Kind::kNone, 0},
      // Claims no size yet holds text: read no further than the probe beyond.
      {"a file under /proc", "/proc/self/status", 1u << 20, Kind::kChanged, 61676},
      {"missing", (folder / "none").string(), 10, Kind::kSystem, 61670},
      {"in a file, not a folder", (folder / "ten" / "x").string(), 10, Kind::kSystem, 61576},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that a failed read has to clear it, and an empty file has to replace
    // it.
    std::string text = "left over";
    ReadFailure failure;
    EXPECT_EQ(readFileContents(PathString(c.path), c.limit, text, &failure), c.failure == Kind::kNone)
        << c.name;
    EXPECT_EQ(failure.kind, c.failure) << c.name;
    EXPECT_EQ(readFailureReason(failure).textId, c.reason) << c.name;
    if (c.failure == Kind::kNone) {
      EXPECT_EQ(text.size(), fs::file_size(c.path)) << c.name;
    } else {
      EXPECT_TRUE(text.empty()) << c.name;
    }
  }
  // The limit is told in MB.
  EXPECT_EQ(readFailureReason({Kind::kTooLarge, 0, 64u << 20}).count, 64);
  // The failure argument may be left out.
  std::string text;
  ASSERT_TRUE(readFileContents(PathString((folder / "ten").string()), 10, text));
  EXPECT_EQ(text, "0123456789");
}
