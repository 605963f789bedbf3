#pragma once
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <string>

#include "foundation/ui/WindowMessage.h"

namespace quillora {

// Keeps the number fields of an effect panel from taking text that is not a number: the
// panels read a field as far as it holds digits ("abc" would become 0 without a word), so
// a field left with such text shows its previous value again and a box says what it
// takes. Times (the fields shown in seconds, and every Speed) take no sign either. A field
// that did not show a number when it got the focus holds text, and is left alone.
class PanelNumberGuard {
 public:
  // Every command of the panel's window passes through here first.
  void onCommand(wxWindow* panel, const WindowMessage& message);

 private:
  wxWeakRef<wxWindow> field_;  // the field with the focus, when it showed a number
  std::string before_;         // what it showed then
};

}  // namespace quillora
