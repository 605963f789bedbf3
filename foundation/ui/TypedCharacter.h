#pragma once

class wxKeyEvent;

namespace quillora {

// Whether a character event types text, the only thing a field's character filter may
// refuse. A key held with Ctrl (select all, copy, cut, paste, undo) and the control
// characters such keys come as are the field's own commands: every field takes them as
// the toolkit does, whatever it lets be typed.
bool typesText(const wxKeyEvent& event);

}  // namespace quillora
