#pragma once
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cstdint>
#include <vector>

namespace quillora {

// The tooltips of one window's controls. Each control shows its text when the pointer
// rests on it while the tooltip is active; text shows '&' literally.
class ToolTip {
 public:
  // Texts from the string table are cut to this many characters.
  static constexpr int kMaxTextLength = 255;

  ToolTip() = default;
  ~ToolTip() { destroy(); }
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  // Starts the tooltip of the owner's controls, shown or not. A tooltip made before is
  // destroyed first. False without an owner.
  bool create(wxWindow* owner, bool active);
  // Registers the control with its text (in the code page). False before create or without
  // a control.
  bool addTool(wxWindow* control, const char* text);
  // The same with the string-table text; false when the string is missing.
  bool addToolFromString(wxWindow* control, uint32_t stringId);
  // Turns the tips on or off for every registered control.
  void activate(bool active);
  // Takes the tips off the controls and forgets them; false when there is no tooltip.
  bool destroy();

  bool exists() const { return created_; }
  bool isActive() const { return active_; }

 private:
  struct Tool {
    wxWeakRef<wxWindow> control;  // controls may go before the tooltip
    wxString text;
  };

  bool created_ = false;
  bool active_ = false;
  wxWeakRef<wxWindow> owner_;
  std::vector<Tool> tools_;
};

}  // namespace quillora
