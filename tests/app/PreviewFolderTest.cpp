// The folder of a program's preview movies: its own inside the private temporary folder,
// made again when something removed it, and gone when asked (as at the program's end).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PreviewFolder.h"
#include "foundation/util/PathString.h"
#include "foundation/util/TempSubfolder.h"

using namespace quillora;
namespace fs = std::filesystem;

namespace {

TEST(PreviewFolder, IsThisProgramsOwnInsideThePrivateFolder) {
  const std::string name = "_quillora-previewfoldertest-" + std::to_string(getpid());
  ASSERT_TRUE(createTempSubfolder(name.c_str()));
  removePreviewFolder();
  const fs::path privateFolder = tempSubfolder().c_str();

  const fs::path folder = previewFolder().c_str();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.parent_path(), privateFolder);
  EXPECT_EQ(folder.filename().string().rfind("preview-" + std::to_string(getpid()) + "-", 0), 0u) << folder;
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::path(previewFilePath("preview.swf").c_str()), folder / "preview.swf");
  EXPECT_EQ(fs::path(previewFolder().c_str()), folder) << "the same folder on every use";

  // A cleaner took it: the next use makes a new one.
  fs::remove_all(folder);
  const fs::path again = previewFolder().c_str();
  ASSERT_FALSE(again.empty());
  EXPECT_TRUE(fs::is_directory(again));

  // At the end it goes with what is in it.
  std::ofstream(again / "preview.swf") << "FWS";
  removePreviewFolder();
  EXPECT_FALSE(fs::exists(again));

  std::error_code ignored;
  fs::remove_all(privateFolder, ignored);
  resetTempSubfolder();
}

}  // namespace
