#include "foundation/ui/CheckBox.h"

#include <wx/checkbox.h>

#include "foundation/ui/DialogFit.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

bool CheckBox::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* box = new wxCheckBox;
  if (!box->Create(parentWindow, toWxId(id), toWxString(caption ? caption : ""), position(rect), size(rect)))
    return failCreate(box);
  finishCreate(parent, id, box);
  growToToolkitMinimum(box);
  return true;
}

// The state is set on this box's own window rather than on the first item of the dialog
// with the same id: ids repeat in the effect panels, where an exit effect's controls sit
// beside the entrance effect's.
void CheckBox::setChecked(bool checked, bool update) {
  auto* box = dynamic_cast<wxCheckBox*>(window());
  if (!box) return;
  if (box->Is3State())
    box->Set3StateValue(checked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
  else
    box->SetValue(checked);
  if (update) Control::update();
}

bool CheckBox::isChecked() const {
  auto* box = dynamic_cast<wxCheckBox*>(window());
  if (!box) return false;
  return box->Is3State() ? box->Get3StateValue() == wxCHK_CHECKED : box->GetValue();
}

}  // namespace quillora
