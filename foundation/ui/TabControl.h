#pragma once
#include "foundation/ui/Control.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/util/Signal.h"

class wxBookCtrlEvent;
class wxChildFocusEvent;

namespace quillora {

// The user picked another tab (WM_NOTIFY with a NotifyHeader).
inline constexpr int TCN_SELCHANGE = -551;

// Tabs over child pages (the main window's Text, Document and Actions pages). Each tab
// carries its page window. The user's tab changes reach the parent dialog as
// TCN_SELCHANGE; the owner answers with selectPage(getCurSel()).
class TabControl : public Control {
 public:
  TabControl();
  ~TabControl() override;

  bool onAttached() override;

  // Appends a tab with the text (in the code page) for the page, which becomes a child of the
  // tab control and is placed in the tabs' page area; then page 0 is selected. The new
  // tab's index, or -1.
  int addPage(wxWindow* page, const char* text);
  // Makes the tab's page the current page of the message loop (its parent the current
  // dialog) and shows it; the tab control keeps the other pages out of view. Then the
  // tab is selected when it isn't, and the signal fires. True.
  bool selectPage(int index);
  // The selected tab; -1 when none.
  int getCurSel() const;

  // Fired after every page switch, with this tab control as the value.
  Signal& pageSignal() { return pageSignal_; }

 private:
  void unbindEvents();
  void onPageChanged(wxBookCtrlEvent& event);
  // The keys belong to the page on show: a control of another page that takes the focus
  // (a field's message returning it after the person clicked another tab, say) gives it
  // on to the shown page.
  void onChildFocus(wxChildFocusEvent& event);

  Signal pageSignal_;
  wxWeakRef<wxWindow> boundWindow_;
  bool quiet_ = false;  // while the program itself changes the selection
};

}  // namespace quillora
