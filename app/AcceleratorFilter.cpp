/*
 * Turns key presses into commands for one target window from the toolkit's global event filter
 * chain, between install and remove, skipping whatever it cannot use.
 */
#include "app/AcceleratorFilter.h"

#include "foundation/ui/Dialog.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/util/MenuResource.h"

namespace quillora {

AcceleratorFilter::AcceleratorFilter(int tableId) : table_(findAcceleratorTable(tableId)) {}

AcceleratorFilter::~AcceleratorFilter() {
  // The toolkit keeps a bare pointer to the filter, so it must leave the chain before the object
  // goes.
  remove();
}

void AcceleratorFilter::install() {
  if (installed_) return;
  wxEvtHandler::AddFilter(this);
  installed_ = true;
}

void AcceleratorFilter::remove() {
  if (!installed_) return;
  wxEvtHandler::RemoveFilter(this);
  installed_ = false;
}

int AcceleratorFilter::FilterEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  // Both event types carry a wxKeyEvent, which the cast below relies on.
  if ((type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN) || !table_) return Event_Skip;
  wxWindow* target = target_.get();
  if (!target) return Event_Skip;
  const int command = findAccelerator(*table_, static_cast<wxKeyEvent&>(event));
  if (command == 0 || modalDialogShowing()) return Event_Skip;
  // Kept alive across the command, which may run modal loops that see more keys.
  sendCommand(target, command, 1, nullptr);
  return Event_Processed;
}

}  // namespace quillora
