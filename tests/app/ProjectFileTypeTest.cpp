// The project files on the desktop, with the program's own icon for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ProjectFileType.h"
#include "foundation/image/PngDecoder.h"
#include "foundation/util/ResourceData.h"
#include "resources/StoredMovies.h"
#include "support/ScopedEnvironment.h"
#include "support/TestSupport.h"

using namespace quillora;
namespace fs = std::filesystem;

// Registers the file type inside temporary XDG folders, then checks what the desktop would find
// there: the icon file, the default program and the picture's size.
TEST(ProjectFileType, RegistersQlpWithTheGeneratedIcon) {
  test::ScopedXdgFolders xdg;
  xdg.environment().set("HOME", (xdg.root() / "home").string());
  std::span<const uint8_t> icon;
  ASSERT_TRUE(loadResourceData("ICON", kProjectIconId, icon));
  // Only the folder is made; registration gets a path at which this test puts no program.
  const fs::path program = xdg.root() / "bin" / "quillora";
  fs::create_directories(program.parent_path());
  ASSERT_TRUE(registerProjectFileType(program.string()));

  // Icon names take a dash for the MIME type's slash: application/x-quillora-project becomes
  // application-x-quillora-project.
  const fs::path installed = xdg.data() / "icons/hicolor/48x48/mimetypes/application-x-quillora-project.png";
  EXPECT_EQ(test::readFileBytes(installed), std::vector<uint8_t>(icon.begin(), icon.end()));
  test::keepArtifact(installed);
  EXPECT_EQ(test::runTool("xdg-mime query default application/x-quillora-project").output,
            "quillora.desktop\n");
  // The folder 48x48 promises this size, which equal bytes alone would not prove.
  PngDecoder picture;
  ASSERT_TRUE(picture.decode(icon));
  EXPECT_EQ(picture.width(), 48);
  EXPECT_EQ(picture.height(), 48);
}
