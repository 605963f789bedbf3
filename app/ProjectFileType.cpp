#include "app/ProjectFileType.h"

#include "foundation/util/FileTypeRegistration.h"
#include "foundation/util/ResourceData.h"
#include "resources/StoredMovies.h"

namespace quillora {

bool registerProjectFileType(const PathString& program) {
  std::span<const uint8_t> icon;
  loadResourceData("ICON", kProjectIconId, icon);  // without it the type has no icon
  return registerFileType(kProjectExtension, kProjectMimeType, kProjectDescription, "quillora", "Quillora",
                          icon, program);
}

}  // namespace quillora
