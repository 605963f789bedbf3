#pragma once
#include <initializer_list>
#include <map>
#include <string>

namespace quillora {

class Control;

// What each control showed when its owner last showed the values the controls edit. A copy
// back into those values takes only the controls the person changed since, so that a value
// a control shows otherwise than it is held (rounded, in another spelling, beyond what the
// control can show) is never changed by merely looking at it. The owner notes the controls
// whenever it shows the values and after every copy that stores them: what a control is
// compared with is always what is held now.
class ShownControls {
 public:
  void note(const Control& control);
  void note(std::initializer_list<const Control*> controls);
  // Whether the control shows other than when it was last noted; a control never noted
  // counts as changed.
  bool changed(const Control& control) const;
  // Whether any of them changed (the buttons of one choice, the controls of one value).
  bool changed(std::initializer_list<const Control*> controls) const;
  // Whether the control changed, noting it as it shows now: for a copy that stores it.
  bool takeChange(const Control& control);
  void clear() { shown_.clear(); }

 private:
  // An edit's text (UTF-8, so that two letters the code page lacks differ), a list's row,
  // a box's check, a colour, a font's description.
  static std::string stateOf(const Control& control);

  std::map<const Control*, std::string> shown_;
};

}  // namespace quillora
