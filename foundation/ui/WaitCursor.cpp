#include "foundation/ui/WaitCursor.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace quillora {

namespace {

wxCursor& shown() {
  static wxCursor cursor;
  return cursor;
}

void show(const wxCursor& cursor) {
  shown() = cursor;
  // Without a running user interface there is nothing to show it on.
  if (wxTheApp) wxSetCursor(cursor);
}

}  // namespace

void setArrowCursor() {
  show(wxNullCursor);
}

void setWaitCursor() {
  show(wxCursor(wxCURSOR_WAIT));
}

const wxCursor& shownCursor() {
  return shown();
}

// The arrow, the state before anything was shown, is a cursor too here: it is restored
// like any other, or the hourglass would stay after the first command.
WaitCursor::WaitCursor() : previous_(shown()) {
  setWaitCursor();
}

WaitCursor::~WaitCursor() {
  show(previous_);
}

}  // namespace quillora
