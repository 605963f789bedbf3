#pragma once
#include <wx/cursor.h>

namespace quillora {

// The program-wide cursor. The standard arrow is the windows' own cursors (the text
// cursor stays over edit fields); the hourglass replaces them everywhere.
void setArrowCursor();
void setWaitCursor();
// The cursor set last; not IsOk() for the standard arrow.
const wxCursor& shownCursor();

// Shows the hourglass while it lives, as the long commands (export, publishing, loading)
// do, and then the cursor it replaced. Nested ones undo in reverse order.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  wxCursor previous_;
};

}  // namespace quillora
