/*
 * Gives a top-level window the icon from the program's resources; a null pointer or any other
 * window fails the cast and stays as it is.
 */
#include "app/ProgramIcon.h"

#include <wx/icon.h>
#include <wx/toplevel.h>

#include <memory>

#include "foundation/util/IconResource.h"

namespace quillora {

namespace {
constexpr int kProgramIconId = 128;
}

void setProgramIcon(wxWindow* window) {
  auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window);
  if (!topLevel) return;
  std::unique_ptr<wxIcon> icon;
  if (loadIconResource(kProgramIconId, icon) && icon) topLevel->SetIcon(*icon);
}

}  // namespace quillora
