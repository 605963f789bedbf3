#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxWindow;

namespace quillora {

// The frame of a top-level window as the X server has it while the window is neither
// maximised, minimised nor full screen: where the person keeps the window, which the
// window manager restores it to, while it stands maximised.
class NormalFrame {
 public:
  // Watches the top-level window, from before it is shown until it is destroyed.
  void watch(wxWindow* topLevel);
  // The frame the window is restored to, while it is maximised or full screen; false when
  // it is not (its frame is where it stands) or was never seen otherwise.
  bool restoredRect(wxRect& frame) const;

 private:
  struct Watch;
  std::shared_ptr<Watch> watch_;
};

}  // namespace quillora
