/*
 * Hands the project's extension, MIME type, description and icon to the file-type writer, and can
 * run the desktop tools that follow.
 */
#include "app/ProjectFileType.h"

#include "foundation/util/ResourceData.h"
#include "resources/StoredMovies.h"

namespace quillora {

FileTypeFiles writeProjectFileType(const PathString& program) {
  std::span<const uint8_t> icon;
  loadResourceData("ICON", kProjectIconId, icon);  // without it the type has no icon
  return writeFileTypeFiles(kProjectExtension, kProjectMimeType, kProjectDescription, "quillora", "Quillora",
                            icon, program);
}

bool registerProjectFileType(const PathString& program) {
  const FileTypeFiles files = writeProjectFileType(program);
  // The tools stand left of &&, so they are run even when the files were not written.
  return runDesktopTools(files.tools) && files.written;
}

}  // namespace quillora
