#include "foundation/ui/TabControl.h"

#include <wx/event.h>
#include <wx/notebook.h>
#include <wx/weakref.h>

#include "foundation/ui/Dialog.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {
wxNotebook* notebookOf(wxWindow* window) {
  return dynamic_cast<wxNotebook*>(window);
}

// The page of the tabs that holds the window; null for none (the tabs themselves).
wxWindow* pageHolding(wxNotebook* tabs, wxWindow* window) {
  for (; window && window != tabs && !window->IsTopLevel(); window = window->GetParent()) {
    if (window->GetParent() == tabs) return window;
  }
  return nullptr;
}

// The focus, when a page not on show has it, goes to the shown page's first control that
// takes the keys, as the toolkit picks it, or to the tabs themselves when it has none.
void focusShownPage(wxNotebook* tabs) {
  wxWindow* shown = tabs->GetCurrentPage();
  wxWindow* page = pageHolding(tabs, wxWindow::FindFocus());
  if (!shown || !page || page == shown) return;
  shown->SetFocus();
  if (pageHolding(tabs, wxWindow::FindFocus()) != shown) tabs->SetFocus();
}
}  // namespace

TabControl::TabControl() {
  pageSignal_.setEnabled(true);
}

TabControl::~TabControl() {
  unbindEvents();
}

bool TabControl::onAttached() {
  unbindEvents();
  if (wxNotebook* tabs = notebookOf(window())) {
    tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TabControl::onPageChanged, this);
    tabs->Bind(wxEVT_CHILD_FOCUS, &TabControl::onChildFocus, this);
    boundWindow_ = tabs;
  }
  return true;
}

void TabControl::unbindEvents() {
  if (wxWindow* bound = boundWindow_.get()) {
    bound->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TabControl::onPageChanged, this);
    bound->Unbind(wxEVT_CHILD_FOCUS, &TabControl::onChildFocus, this);
  }
  boundWindow_ = nullptr;
}

int TabControl::addPage(wxWindow* page, const char* text) {
  wxNotebook* tabs = notebookOf(window());
  if (!tabs || !page) return -1;
  if (page->GetParent() != tabs) page->Reparent(tabs);
  // The toolkit selects a first page by itself: no notification, as for any selection
  // made here.
  const bool wasQuiet = quiet_;
  quiet_ = true;
  const bool added = tabs->AddPage(page, toWxString(text ? text : ""), false);
  if (!added) {
    quiet_ = wasQuiet;
    return -1;
  }
  // A hidden page would hide its tab too: the tab control itself keeps all but the
  // selected page out of view.
  page->Show(true);
#ifdef __WXGTK__
  // A window moved to another parent is shown only when the toolkit is next idle; the
  // tab control can't select it before.
  page->GTKShowFromOnIdle();
#endif
  quiet_ = wasQuiet;
  const int index = static_cast<int>(tabs->GetPageCount()) - 1;
  selectPage(0);
  return index;
}

bool TabControl::selectPage(int index) {
  wxNotebook* tabs = notebookOf(window());
  if (!tabs) return true;
  const bool valid = index >= 0 && static_cast<size_t>(index) < tabs->GetPageCount();
  // The other pages need no hiding: the tab control shows only the selected one.
  if (wxWindow* page = valid ? tabs->GetPage(static_cast<size_t>(index)) : nullptr) {
    setCurrentDialogWindow(page->GetParent());
    setCurrentPageWindow(page);
    page->Show(true);
  }
  // Only the user's choice of a tab is notified to the parent; this one is announced
  // by the signal alone.
  if (valid && tabs->GetSelection() != index) {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    tabs->ChangeSelection(static_cast<size_t>(index));
    quiet_ = wasQuiet;
  }
  pageSignal_.fire(reinterpret_cast<Signal::Value>(this));
  return true;
}

int TabControl::getCurSel() const {
  wxNotebook* tabs = notebookOf(window());
  return tabs ? tabs->GetSelection() : -1;
}

void TabControl::onPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  if (quiet_ || event.GetEventObject() != window()) return;  // ours, or a tab control inside a page
  NotifyHeader header{window(), static_cast<uintptr_t>(id()), TCN_SELCHANGE};
  sendWindowMessage(parentWindow(), WM_NOTIFY, static_cast<uintptr_t>(id()),
                    reinterpret_cast<intptr_t>(&header));
}

void TabControl::onChildFocus(wxChildFocusEvent& event) {
  event.Skip();
  wxNotebook* tabs = notebookOf(window());
  wxWindow* page = tabs ? pageHolding(tabs, event.GetWindow()) : nullptr;
  if (!page || page == tabs->GetCurrentPage()) return;
  // Moved once the toolkit has finished giving the focus away; a call left when the tabs go
  // goes with them.
  tabs->CallAfter([tabs] { focusShownPage(tabs); });
}

}  // namespace quillora
