/*
 * Carries paths between raw file-name bytes and the toolkit's strings.
 */
#include "foundation/ui/NativePath.h"

#include <wx/strconv.h>

namespace quillora {

wxString toNativeWxString(const PathString& path) {
  return wxString(path.c_str(), *wxConvFileName);
}

PathString fromNativeWxString(const wxString& path) {
  // A null buffer must not reach std::string's constructor; it gives an empty path.
  const wxCharBuffer bytes = path.fn_str();
  return PathString(bytes.data() ? std::string(bytes.data()) : std::string());
}

}  // namespace quillora
