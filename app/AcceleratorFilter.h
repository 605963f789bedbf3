#pragma once
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace quillora {

struct AcceleratorTable;

// The main window's keys in every window of the program: a key of the accelerator table
// pressed in any window becomes the table's command, sent to the target window, and goes
// no further. While a modal dialog is open the keys are the dialog's (its fields' own
// editing keys): no command of the program may act beneath it.
class AcceleratorFilter : public wxEventFilter {
 public:
  // Table 128 unless told otherwise; a missing table translates nothing.
  explicit AcceleratorFilter(int tableId = 128);
  ~AcceleratorFilter() override;
  AcceleratorFilter(const AcceleratorFilter&) = delete;
  AcceleratorFilter& operator=(const AcceleratorFilter&) = delete;

  // Starts and stops seeing the program's events.
  void install();
  void remove();
  void setTarget(wxWindow* target) { target_ = target; }
  wxWindow* target() const { return target_.get(); }

  int FilterEvent(wxEvent& event) override;

 private:
  const AcceleratorTable* table_ = nullptr;
  wxWeakRef<wxWindow> target_;
  bool installed_ = false;
};

}  // namespace quillora
