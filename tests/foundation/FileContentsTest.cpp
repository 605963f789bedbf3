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
  struct Case {
    const char* name;
    std::string path;
    uintmax_t limit;
    bool read;
  };
  std::ofstream(folder / "ten") << "0123456789";
  std::ofstream(folder / "empty");
  const Case cases[] = {
      {"exactly at the limit", (folder / "ten").string(), 10, true},
      {"a byte over the limit", (folder / "ten").string(), 9, false},
      {"empty", (folder / "empty").string(), 10, true},
      // Claims no size yet holds text: read no further than a byte.
      {"a file under /proc", "/proc/self/status", 1u << 20, false},
      {"missing", (folder / "none").string(), 10, false},
  };
  for (const Case& c : cases) {
    std::string text = "left over";
    EXPECT_EQ(readFileContents(PathString(c.path), c.limit, text), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(text.size(), fs::file_size(c.path)) << c.name;
    } else {
      EXPECT_TRUE(text.empty()) << c.name;
    }
  }
  std::string text;
  ASSERT_TRUE(readFileContents(PathString((folder / "ten").string()), 10, text));
  EXPECT_EQ(text, "0123456789");
}
