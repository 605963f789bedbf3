/*
 * Runs dialogs written against Windows-style messages on wxWidgets windows. A window is built from
 * a template or a pixel rectangle; initialise then binds its toolkit events to lambdas that repack
 * them as WindowMessage values, and dialogProcedure passes these to the virtual handlers of the
 * Dialog stored with the window. WM_INITDIALOG makes that link and forgetWindow undoes it, so
 * messages outside that span find no object. Modal runs go on into runModalLoop, which shares the
 * result and the ended flag with endDialog. The current dialog and page windows are global state,
 * set on activation and cleared in forgetWindow.
 */
#include "foundation/ui/Dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <map>

#include "foundation/ui/Control.h"
#include "foundation/ui/DialogFit.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/MessageBeep.h"
#include "foundation/ui/ModalHook.h"
#include "foundation/ui/ModalKeeper.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/ui/ScrollBar.h"
#include "foundation/ui/UserTime.h"
#include "foundation/ui/WindowKeys.h"
#include "foundation/ui/WindowObject.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/WindowUtil.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// The weak reference turns null when the toolkit destroys the window, so currentDialogWindow gives
// null rather than a dangling pointer. As a function-local static it is constructed on first use
// and depends on no other file's initialisation order.
wxWeakRef<wxWindow>& dialogWindowRef() {
  static wxWeakRef<wxWindow> window;
  return window;
}

// Kept apart from the dialog reference because activating a page sets both: the page here and its
// parent there.
wxWeakRef<wxWindow>& pageWindowRef() {
  static wxWeakRef<wxWindow> window;
  return window;
}

// Paths longer than this don't fit the program's path buffers.
constexpr size_t kMaxDroppedPath = 259;
// The point that the second and later dropped files get.
constexpr int kNoDropPoint = 32767;
// Dialog units of dialogs sized in pixels: the system font's base units.
constexpr int kSystemBaseUnitX = 8;
// With these, a dialog unit is 8 / 4 = 2 pixels across and 16 / 8 = 2 pixels down.
constexpr int kSystemBaseUnitY = 16;
// Templates placed at an absolute screen position rather than relative to the owner.
constexpr uint32_t DS_ABSALIGN = 0x01;

// SetDropTarget hands this object to the toolkit, which deletes it with the window or when another
// target replaces it. It refers to the window weakly and refuses a drop once that is gone.
class FileDropTarget : public wxFileDropTarget {
 public:
  explicit FileDropTarget(wxWindow* window) : window_(window) {}

  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override {
    if (!window_) return false;
    DroppedFiles drop;
    drop.point = {x, y};
    for (const wxString& name : names) drop.paths.push_back(name);
    // The message carries the address of a local, so it has to be sent and not posted: the
    // receiver must finish with the paths before this call returns.
    sendWindowMessage(window_.get(), WM_DROPFILES, reinterpret_cast<uintptr_t>(&drop), 0);
    return true;
  }

 private:
  wxWeakRef<wxWindow> window_;
};

// Frame styles of a top-level window.
long topLevelStyle(uint32_t style, uint32_t extendedStyle) {
  long result = 0;
  // WS_CAPTION is two bits in the Windows styles, WS_BORDER and WS_DLGFRAME together, hence the
  // comparison with the whole value. A plain WS_BORDER would pass a simple bit test and get a
  // title bar; here it falls to the framed branch. Minimise and maximise boxes count only beside a
  // system menu.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    result |= wxCAPTION;
    if (style & WS_SYSMENU) {
      result |= wxSYSTEM_MENU | wxCLOSE_BOX;
      if (style & WS_MINIMIZEBOX) result |= wxMINIMIZE_BOX;
      if (style & WS_MAXIMIZEBOX) result |= wxMAXIMIZE_BOX;
    }
  } else {
    const bool framed = style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME);
    result |= framed ? wxBORDER_SIMPLE : wxBORDER_NONE;
  }
  if (style & WS_THICKFRAME) result |= wxRESIZE_BORDER;
  if (extendedStyle & WS_EX_TOPMOST) result |= wxSTAY_ON_TOP;
  return result;
}

// A style with both WS_CHILD and WS_POPUP counts as top level, and so does one with neither;
// WS_CHILD alone makes a page.
bool isTopLevelStyle(uint32_t style) {
  return !(style & WS_CHILD) || (style & WS_POPUP);
}

// Tab stops of a dialog in tab order, looking inside windows that hold controls (pages,
// panels, tab controls) as the system does for control parents.
void collectTabStops(wxWindow* parent, std::vector<wxWindow*>& stops) {
  for (wxWindow* child : parent->GetChildren()) {
    // A hidden or disabled container is skipped with everything in it, so the controls of a
    // notebook page that isn't showing are no stops.
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    // A container that takes keyboard focus itself is listed as one stop and not searched further.
    // The order is that of GetChildren, so for a template it follows the order in which the items
    // were created.
    if (child->CanAcceptFocusFromKeyboard()) {
      stops.push_back(child);
    } else if (dynamic_cast<wxPanel*>(child) || dynamic_cast<wxNotebook*>(child)) {
      collectTabStops(child, stops);
    }
  }
}

// A window the toolkit activates without a focused control would take no keys (a tool
// window not the main window's, the About box not Escape): its first control takes the
// focus, as the system's dialogs give it on activation, or the window itself when it has
// none.
void focusFirstTabStop(wxWindow* dialog) {
  std::vector<wxWindow*> stops;
  collectTabStops(dialog, stops);
  if (stops.empty())
    focusClientArea(dialog);
  else
    stops.front()->SetFocus();
}

void moveFocus(wxWindow* dialog, bool previous) {
  std::vector<wxWindow*> stops;
  collectTabStops(dialog, stops);
  if (stops.empty()) return;
  wxWindow* focus = wxWindow::FindFocus();
  ptrdiff_t current = -1;
  // The focus may sit on an inner window of a composite control, which is no stop itself, so the
  // search climbs through the parents until one is listed. When it reaches the dialog or runs out
  // of parents, current stays -1 and the move starts from an end of the list.
  for (wxWindow* w = focus; w && current < 0 && w != dialog; w = w->GetParent()) {
    auto it = std::find(stops.begin(), stops.end(), w);
    if (it != stops.end()) current = it - stops.begin();
  }
  // Both directions wrap. With three stops, going back from the first gives (0 + 3 - 1) % 3 = 2,
  // the last. Without adding count the remainder would be -1 and index outside the list. The
  // signed type is what lets current hold -1.
  const ptrdiff_t count = static_cast<ptrdiff_t>(stops.size());
  ptrdiff_t next = 0;
  if (current < 0)
    next = previous ? count - 1 : 0;
  else
    next = previous ? (current + count - 1) % count : (current + 1) % count;
  wxWindow* target = stops[static_cast<size_t>(next)];
  target->SetFocus();
  // Reaching an edit field from the keyboard selects its text.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(target)) edit->SelectAll();
}

unsigned mouseKeys(const wxMouseEvent& event) {
  unsigned keys = 0;
  if (event.LeftIsDown()) keys |= MK_LBUTTON;
  if (event.RightIsDown()) keys |= MK_RBUTTON;
  if (event.MiddleIsDown()) keys |= MK_MBUTTON;
  if (event.ShiftDown()) keys |= MK_SHIFT;
  if (event.ControlDown()) keys |= MK_CONTROL;
  return keys;
}

// Maps scroll bar events and the scrolling events of windows to the same codes. The end of a thumb
// drag becomes SB_THUMBPOSITION; a type not listed, such as wxEVT_SCROLL_CHANGED, becomes
// SB_ENDSCROLL.
int scrollCode(wxEventType type) {
  if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLLWIN_LINEUP) return SB_LINEUP;
  if (type == wxEVT_SCROLL_LINEDOWN || type == wxEVT_SCROLLWIN_LINEDOWN) return SB_LINEDOWN;
  if (type == wxEVT_SCROLL_PAGEUP || type == wxEVT_SCROLLWIN_PAGEUP) return SB_PAGEUP;
  if (type == wxEVT_SCROLL_PAGEDOWN || type == wxEVT_SCROLLWIN_PAGEDOWN) return SB_PAGEDOWN;
  if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBTRACK) return SB_THUMBTRACK;
  if (type == wxEVT_SCROLL_THUMBRELEASE || type == wxEVT_SCROLLWIN_THUMBRELEASE) return SB_THUMBPOSITION;
  if (type == wxEVT_SCROLL_TOP || type == wxEVT_SCROLLWIN_TOP) return SB_TOP;
  if (type == wxEVT_SCROLL_BOTTOM || type == wxEVT_SCROLLWIN_BOTTOM) return SB_BOTTOM;
  return SB_ENDSCROLL;
}

// The result tells the event lambdas whether the dialog took the message; most of them skip the
// event when it didn't, so that the toolkit handles it. The message points at the toolkit's event,
// which lives only as long as the call, so a handler must not keep it.
bool deliver(wxWindow* window, uint32_t id, uintptr_t wParam, intptr_t lParam, wxEvent& event) {
  WindowMessage message;
  message.window = window;
  message.message = id;
  message.wParam = wParam;
  message.lParam = lParam;
  message.event = &event;
  return Dialog::dialogProcedure(message);
}

// Where the client area starts: on the screen for top-level windows (where the window was
// put until it is shown), in the parent for pages.
wxPoint clientOrigin(wxWindow* window) {
  if (window->IsTopLevel()) return clientToScreen(window, wxPoint(0, 0));
  return window->GetPosition();
}

// Passing false disables the windows and true enables them again, so calls come in pairs around a
// modal run. Only top-level windows directly below the owner are touched, not the owner itself.
void disableOwnedWindows(wxWindow* owner, bool enable) {
  if (!owner) return;
  for (wxWindow* topLevel : wxTopLevelWindows) {
    if (topLevel->GetParent() == owner) enableKeepingFocus(topLevel, enable);
  }
}

}  // namespace

wxWindow* currentDialogWindow() {
  return dialogWindowRef().get();
}
wxWindow* currentPageWindow() {
  return pageWindowRef().get();
}
void setCurrentDialogWindow(wxWindow* window) {
  dialogWindowRef() = window;
}
void setCurrentPageWindow(wxWindow* window) {
  pageWindowRef() = window;
}

// Looks at the toolkit's window list and not at modal_, so a modal wxDialog without a Dialog
// object counts as well.
bool modalDialogShowing() {
  for (wxWindow* topLevel : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<wxDialog*>(topLevel); dialog && dialog->IsModal()) return true;
  }
  return false;
}

Dialog::Dialog() = default;

// The toolkit destroys top-level windows with a delay, and their events can still arrive after
// this object is gone. forgetWindow removes the link first, so those events find no Dialog.
Dialog::~Dialog() {
  if (window()) forgetWindow();
}

// ---- Default handlers ----

int Dialog::runModalSized(const AppModule&, const Rect& rect, wxWindow* owner, uint32_t style,
                          uint32_t extendedStyle) {
  // Set before the window exists because onInitDialog may already call endDialog, which refuses
  // unless modal_ is true. Clearing modalEnded_ keeps an earlier run from skipping this one's
  // loop.
  modal_ = true;
  modalResult_ = 0;
  modalEnded_ = false;
  const bool systemModal = style & DS_SYSMODAL;
  if (systemModal)
    enableThreadWindows(owner, false);
  else
    disableOwnedWindows(owner, false);
  // Stays -1 when no window could be made, which sets a failed creation apart from a dialog that
  // ended with 0. The windows are enabled again on that path too.
  int result = -1;
  if (createSized(rect, owner, style, extendedStyle)) result = runModalLoop();
  if (systemModal)
    enableThreadWindows(owner, true);
  else
    disableOwnedWindows(owner, true);
  modal_ = false;
  return result;
}

int Dialog::doModal(const AppModule&, int templateId, wxWindow* owner, int userValue) {
  userValue_ = userValue;
  modal_ = true;
  modalResult_ = 0;
  modalEnded_ = false;
  // With an owner, the thread's windows are disabled before the template is even looked up, so the
  // matching call below must run on every path, including an unknown template id. Without an owner
  // nothing is disabled.
  if (owner) enableThreadWindows(owner, false);
  int result = -1;
  if (const DialogTemplate* dialogTemplate = findDialogTemplate(templateId)) {
    if (createFromTemplate(*dialogTemplate, owner, Creation::modal)) result = runModalLoop();
  }
  if (owner) enableThreadWindows(owner, true);
  modal_ = false;
  return result;
}

// Sees a message before either switch of dialogProcedure, and true ends its handling there.
// WM_INITDIALOG normally passes it by, since the window has no Dialog yet.
bool Dialog::preTranslate(const WindowMessage&) {
  return false;
}
// The result is ignored: dialogProcedure answers true to WM_INITDIALOG whatever comes back.
bool Dialog::onInitDialog() {
  return false;
}

// Answering true keeps defaultDialogProcedure from turning the close into a Cancel command. A
// modal dialog closed here returns modalResult_, which is 0 unless endDialog ran, because its
// window is forgotten while the loop is still running. An override that returns false gets the
// Cancel command instead.
bool Dialog::onClose() {
  hide();
  destroyWindow();
  return true;
}

bool Dialog::onPaint() {
  return false;
}
bool Dialog::onCommand(int, const WindowMessage&) {
  return false;
}
bool Dialog::onActivate(bool) {
  return false;
}
bool Dialog::onFocus(bool) {
  return false;
}
bool Dialog::onSize(unsigned, unsigned) {
  return false;
}
bool Dialog::onMoving(Rect*, int) {
  return false;
}
bool Dialog::onMove(unsigned, unsigned) {
  return false;
}
bool Dialog::onScroll(uintptr_t, wxWindow*) {
  return false;
}
bool Dialog::onShowWindow(bool) {
  return false;
}
bool Dialog::onNotify(uintptr_t, NotifyHeader*) {
  return false;
}
bool Dialog::onLButtonDown(int, int, unsigned) {
  return false;
}
bool Dialog::onLButtonUp(int, int, unsigned) {
  return false;
}
bool Dialog::onRButtonDown(int, int, unsigned) {
  return false;
}
bool Dialog::onRButtonUp(int, int, unsigned) {
  return false;
}
bool Dialog::onMouseMove(int, int, unsigned) {
  return false;
}
bool Dialog::onMouseWheel(int, const WindowMessage&) {
  return false;
}
void Dialog::onFileDropped(const char*, const Point&) {}

bool Dialog::onDropFiles(DroppedFiles* drop) {
  if (!drop) return false;
  std::vector<std::string> paths;
  for (const wxString& path : drop->paths) {
    const std::string text = fromWxString(path);
    // The length is counted in code page bytes, so 259 passes and 260 doesn't. The conversion back
    // must give the same string: a name with characters the code page lacks would otherwise reach
    // onFileDropped as the name of some other file.
    if (text.size() > kMaxDroppedPath || toWxString(text) != path) continue;
    paths.push_back(text);
  }
  drop->paths.clear();  // the drop is released
  std::sort(paths.begin(), paths.end());
  bool first = true;
  for (const std::string& path : paths) {
    // The drop point goes to the first path in sorted order, not in the order dropped. Dropping
    // b.txt and a.txt at (40, 10) calls onFileDropped with a.txt at (40, 10), then b.txt at
    // (32767, 32767).
    onFileDropped(path.c_str(), first ? drop->point : Point{kNoDropPoint, kNoDropPoint});
    first = false;
  }
  return false;
}

bool Dialog::reservedHookA(intptr_t) {
  return false;
}
bool Dialog::reservedHookB(intptr_t) {
  return false;
}
bool Dialog::onKeyDown(const WindowMessage&) {
  return false;
}
bool Dialog::reservedHookC(intptr_t) {
  return false;
}
bool Dialog::openPath(const char*) {
  return false;
}
bool Dialog::onUserMessage(uintptr_t, intptr_t) {
  return false;
}

// ---- The dialog procedure ----

Dialog* Dialog::fromWindow(const wxWindow* window) {
  return windowDialog(window);
}

// True means the message was dealt with. The first switch holds the messages that can come for a
// window without a Dialog, creation and activation; everything in the second needs one, which is
// why the null test stands between them.
bool Dialog::dialogProcedure(const WindowMessage& message) {
  wxWindow* window = message.window;
  if (!window) return false;
  Dialog* dialog = fromWindow(window);
  if (dialog && dialog->preTranslate(message)) return true;

  // Coordinates travel as 16-bit halves, so the sign has to be restored. While the mouse is
  // dragged outside the window an x of -5 arrives as 0xFFFB, which would read as 65531 without the
  // cast to int16_t.
  const auto lowSigned = [](intptr_t value) { return static_cast<int>(static_cast<int16_t>(loWord(value))); };
  const auto highSigned = [](intptr_t value) {
    return static_cast<int>(static_cast<int16_t>(hiWord(value)));
  };

  switch (message.message) {
    case WM_INITDIALOG: {
      auto* object = reinterpret_cast<Dialog*>(message.lParam);
      if (!object) return false;
      // Both directions of the link are made before onInitDialog runs: the handler needs window()
      // to attach its controls, and messages caused by filling them look the object up through the
      // window.
      setWindowDialog(window, object);
      object->window_ = window;
      object->onInitDialog();
      return true;
    }
    case WM_ACTIVATE: {
      if (loWord(message.wParam) != WA_INACTIVE) {
        if (!dialog) {
          // A window without a Dialog still becomes the current dialog window, and false leaves
          // the event to the toolkit.
          setCurrentDialogWindow(window);
          return false;
        }
        // A dialog created modeless is the current dialog itself. Any other, page or modal,
        // becomes the current page, with its parent as the current dialog.
        if (dialog->createdModeless_) {
          setCurrentDialogWindow(window);
        } else {
          setCurrentDialogWindow(window->GetParent());
          setCurrentPageWindow(window);
        }
        // Comes before onActivate, so a handler that sets the focus itself has the last word.
        // Focus already inside the window is left where it is.
        if (window->IsTopLevel() && !hasFocusedWidget(window)) focusFirstTabStop(window);
        return dialog->onActivate(true);
      }
      // Losing activation leaves the current dialog and page windows as they were, so they still
      // name the dialog last used while another window is in front.
      return dialog && dialog->onActivate(false);
    }
    default:
      break;
  }
  if (!dialog) return false;

  switch (message.message) {
    case WM_MOVE:
      return dialog->onMove(loWord(message.lParam), hiWord(message.lParam));
    case WM_SIZE:
      return dialog->onSize(loWord(message.lParam), hiWord(message.lParam));
    case WM_SETFOCUS:
      return dialog->onFocus(true);
    case WM_KILLFOCUS:
      return dialog->onFocus(false);
    case WM_PAINT:
      return dialog->onPaint();
    case WM_CLOSE:
      return dialog->onClose();
    case WM_SHOWWINDOW:
      return dialog->onShowWindow(message.wParam == 1);
    case WM_NOTIFY:
      return dialog->onNotify(message.wParam, reinterpret_cast<NotifyHeader*>(message.lParam));
    case WM_KEYDOWN:
      return dialog->onKeyDown(message);
    case WM_COMMAND: {
      // An edit field losing the focus is announced twice: to onUserMessage with the window that
      // gains the focus, then to onCommand like any other command. The result of the first call is
      // dropped.
      if (hiWord(message.wParam) == EN_KILLFOCUS) {
        // The page hears which window took the focus from the edit field.
        wxWindow* focus = nullptr;
        // In a kill-focus event GetWindow is the window gaining the focus, and can be null when
        // that isn't one of the program's. Asking FindFocus serves messages that came without such
        // an event.
        if (auto* focusEvent = dynamic_cast<wxFocusEvent*>(message.event))
          focus = focusEvent->GetWindow();
        else
          focus = wxWindow::FindFocus();
        dialog->onUserMessage(reinterpret_cast<uintptr_t>(focus), message.lParam);
      }
      return dialog->onCommand(loWord(message.wParam), message);
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      auto* scrollWindow = reinterpret_cast<wxWindow*>(message.lParam);
      // A scroll bar with a ScrollBar object handles its own scrolling, and the dialog's onScroll
      // isn't told. Other bars are passed on to onScroll with their window.
      if (auto* scrollBar = dynamic_cast<ScrollBar*>(windowControl(scrollWindow))) {
        scrollBar->onScroll(message.wParam, scrollWindow);
        return true;
      }
      return dialog->onScroll(message.wParam, reinterpret_cast<wxWindow*>(message.lParam));
    }
    case WM_MOUSEMOVE:
      return dialog->onMouseMove(lowSigned(message.lParam), highSigned(message.lParam),
                                 static_cast<unsigned>(message.wParam));
    case WM_LBUTTONDOWN:
      return dialog->onLButtonDown(lowSigned(message.lParam), highSigned(message.lParam),
                                   static_cast<unsigned>(message.wParam));
    case WM_LBUTTONUP:
      return dialog->onLButtonUp(lowSigned(message.lParam), highSigned(message.lParam),
                                 static_cast<unsigned>(message.wParam));
    case WM_RBUTTONDOWN:
      return dialog->onRButtonDown(lowSigned(message.lParam), highSigned(message.lParam),
                                   static_cast<unsigned>(message.wParam));
    case WM_RBUTTONUP:
      return dialog->onRButtonUp(lowSigned(message.lParam), highSigned(message.lParam),
                                 static_cast<unsigned>(message.wParam));
    case WM_MOUSEWHEEL:
      // The wheel's turn sits in the upper half of wParam, with the MK_ bits below it.
      return dialog->onMouseWheel(highSigned(static_cast<intptr_t>(message.wParam)), message);
    case WM_MOVING:
      return dialog->onMoving(reinterpret_cast<Rect*>(message.lParam), static_cast<int>(message.wParam));
    case WM_DROPFILES:
      return dialog->onDropFiles(reinterpret_cast<DroppedFiles*>(message.wParam));
    case WM_USER + 1:
      // The handler's answer is dropped, so the sender gets false either way.
      dialog->onUserMessage(message.wParam, message.lParam);
      return false;
    default:
      return false;
  }
}

// What happens to a message the dialog itself didn't take; the close handler in initialise calls
// it after dialogProcedure returned false.
void Dialog::defaultDialogProcedure(const WindowMessage& message) {
  wxWindow* window = message.window;
  if (!window) return;
  switch (message.message) {
    case WM_NEXTDLGCTL:
      // lParam decides how wParam is read: when it isn't 0, wParam is the window to focus; when it
      // is 0, wParam is a direction, with 0 for the next tab stop and anything else for the
      // previous one.
      if (message.lParam != 0) {
        if (auto* target = reinterpret_cast<wxWindow*>(message.wParam)) target->SetFocus();
      } else {
        moveFocus(window, message.wParam != 0);
      }
      break;
    case WM_CLOSE: {
      // Closing acts as pressing Cancel, so a disabled Cancel button refuses it with a beep. When
      // the dialog has no such button the command is posted all the same, with a null window.
      // Posting lets the close event finish before the dialog reacts.
      wxWindow* cancel = findDialogItem(window, IDCANCEL);
      if (cancel && !cancel->IsEnabled()) {
        messageBeep();
        break;
      }
      postCommand(window, IDCANCEL, BN_CLICKED, cancel);
      break;
    }
    default:
      break;
  }
}

// True means the key is used up and the char hook must not pass it on. The caller has already
// ruled out modifier keys and windows that aren't top level.
bool Dialog::dialogKey(wxWindow* window, int key) {
  Dialog* dialog = fromWindow(window);
  if (!dialog) return false;
  // The commands sent below can close the dialog, so the window is watched through a weak
  // reference.
  wxWeakRef<wxWindow> alive(window);
  // A modal dialog ends with the command's result when it took no command: one whose
  // buttons have ids of their own, or that has none (the About box).
  const auto endUnlessTaken = [&alive](bool taken, int result) {
    // Looks the object up afresh because the command may have destroyed the window or cut its link
    // to the Dialog; the pointer taken at the start could be stale by then.
    Dialog* still = alive ? fromWindow(alive.get()) : nullptr;
    if (!taken && still && still->isModal()) still->endDialog(result);
  };
  if (key == WXK_ESCAPE) {
    endUnlessTaken(sendCommand(window, IDCANCEL, BN_CLICKED, findDialogItem(window, IDCANCEL)), IDCANCEL);
    return true;
  }
  if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) return false;
  wxWindow* focus = wxWindow::FindFocus();
  if (auto* edit = dynamic_cast<wxTextCtrl*>(focus)) {
    // Fields on lines, and those where Enter commits the value and moves on, keep it.
    auto* field = dynamic_cast<EditField*>(windowControl(edit));
    if (edit->IsMultiLine() || (field ? field->takesReturn() : edit->HasFlag(wxTE_PROCESS_ENTER)))
      return false;
  }
  // A focused button wins over the default button. IsDescendant rules out a focus that lies in
  // some other window.
  if (focus && dynamic_cast<wxButton*>(focus) && window->IsDescendant(focus)) {
    // The button is pressed as a click presses it: a button that opens a dialog of its own
    // (colour, font) does so rather than only reporting the click.
    wxCommandEvent press(wxEVT_BUTTON, focus->GetId());
    press.SetEventObject(focus);
    // When no handler takes the press, the command goes to the button's direct parent, so a button
    // on a page reports to the page and not to the dialog around it.
    if (!focus->HandleWindowEvent(press))
      sendCommand(focus->GetParent(), fromWxId(focus->GetId()), BN_CLICKED, focus);
    return true;
  }
  const int id = dialog->defaultButtonId_;
  wxWindow* button = findDialogItem(window, id);
  if (button && !button->IsEnabled()) {
    messageBeep();
    return true;
  }
  const bool taken = sendCommand(window, id, BN_CLICKED, button);
  // The dialog ends by itself only when it has no default button at all. If the button exists and
  // its command wasn't taken, the dialog stays open.
  if (!button) endUnlessTaken(taken, IDOK);
  return true;
}

// ---- Creation ----

void Dialog::getDialogBaseUnits(int& horizontal, int& vertical) {
  horizontal = kSystemBaseUnitX;
  vertical = kSystemBaseUnitY;
}

namespace {

// The font is measured once for each point size and the result kept while the program runs, so a
// later change of the dialog font doesn't alter the units.
void templateBaseUnits(int pointSize, int& horizontal, int& vertical) {
  static std::map<int, std::pair<int, int>> cache;
  auto it = cache.find(pointSize);
  if (it == cache.end()) {
    int x = 0, y = 0;
    fontBaseUnits(dialogFont(pointSize), x, y);
    it = cache.emplace(pointSize, std::make_pair(x, y)).first;
  }
  horizontal = it->second.first;
  vertical = it->second.second;
}

// Width and height are converted on their own and added to the corner, so items of equal size in
// units stay equal in pixels wherever they stand. With a base of 8, x 7 and width 50 give left 14,
// width 100 and right 114.
Rect unitsToPixels(int x, int y, int width, int height, int baseX, int baseY) {
  Rect rect;
  rect.left = mulDiv(x, baseX, 4);
  rect.top = mulDiv(y, baseY, 8);
  rect.right = rect.left + mulDiv(width, baseX, 4);
  rect.bottom = rect.top + mulDiv(height, baseY, 8);
  return rect;
}

wxRect toWxRect(const Rect& rect) {
  return wxRect(rect.left, rect.top, rect.width(), rect.height());
}

}  // namespace

Rect Dialog::templateToPixels(int x, int y, int width, int height) {
  int baseX = 0, baseY = 0;
  // Assumes the 8-point dialog font, so the result lines up with templates of that size and not
  // with others.
  templateBaseUnits(8, baseX, baseY);
  return unitsToPixels(x, y, width, height, baseX, baseY);
}

bool Dialog::createFromTemplate(const DialogTemplate& dialogTemplate, wxWindow* owner, Creation creation) {
  if (!wxTheApp) return false;
  int baseX = 0, baseY = 0;
  templateBaseUnits(dialogTemplate.fontPointSize, baseX, baseY);
  const Rect frame = unitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.width,
                                   dialogTemplate.height, baseX, baseY);
  const wxString caption = toWxString(dialogTemplate.caption ? dialogTemplate.caption : "");
  const uint32_t style = dialogTemplate.style;
  wxWindow* window = nullptr;
  // A modal dialog becomes a wxDialog even when its style says WS_CHILD, because runModalLoop
  // needs one for ShowModal.
  if (creation != Creation::modal && !isTopLevelStyle(style)) {
    // A page lives inside its owner.
    if (!owner) return false;
    window = new wxPanel(owner, wxID_ANY, wxPoint(frame.left, frame.top),
                         wxSize(frame.width(), frame.height()), wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The toolkit makes child windows visible from the start, so a page without WS_VISIBLE has to
    // be hidden explicitly.
    if (!(style & WS_VISIBLE)) window->Hide();
  } else {
    keepOwnedWindowsInTheGroup();
    keepModalWindowsInFront();
    carryPersonsTime();
    wxPoint position(frame.left, frame.top);
    // The template's corner counts from the owner's client area. At (10, 20), with that area
    // starting at (300, 200) on the screen, the window goes to (310, 220).
    if (owner && !(style & DS_ABSALIGN)) position = clientToScreen(owner, position);
    const long frameStyle = topLevelStyle(style, dialogTemplate.extendedStyle);
    if (creation == Creation::modal) {
      window = new wxDialog(owner, wxID_ANY, caption, position, wxDefaultSize, frameStyle);
    } else {
      long extra = 0;
      // The toolkit requires a parent for a floating frame, so the flag depends on the owner.
      if (owner) extra |= wxFRAME_FLOAT_ON_PARENT;
      if (dialogTemplate.extendedStyle & WS_EX_TOOLWINDOW) extra |= wxFRAME_TOOL_WINDOW;
      window = new wxFrame(owner, wxID_ANY, caption, position, wxDefaultSize, frameStyle | extra);
    }
    // The template's size is that of the client area; borders and title bar come on top. Centring
    // depends on the final size and therefore follows.
    window->SetClientSize(frame.width(), frame.height());
    if (style & DS_CENTER) centreOnOwner(window);
  }
  const wxFont font = dialogFont(dialogTemplate.fontPointSize);
  window->SetFont(font);
  useCompactControls(wxGetTopLevelParent(window));

  defaultButtonId_ = IDOK;
  // True while the next radio button must open a new group. For radio A, radio B, a box with
  // WS_GROUP and radio C, A starts a group, B joins it, the box sets the flag again and C starts
  // the second. A control without WS_GROUP between two radio buttons doesn't split them.
  bool groupPending = true;
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    const wxString className = wxString::FromAscii(item.className ? item.className : "").Lower();
    // These bits name a button kind only for the button class; in other classes they mean other
    // styles, so each use of kind is paired with a test of the class name.
    const uint32_t kind = item.style & BS_TYPEMASK;
    const bool isRadio = className == "button" && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
    const bool startsGroup = isRadio && (groupPending || (item.style & WS_GROUP));
    const Rect pixels = unitsToPixels(item.x, item.y, item.width, item.height, baseX, baseY);
    wxWindow* itemWindow = createItemWindow(window, item, toWxRect(pixels), startsGroup);
    if (!itemWindow) {
      // A template naming a control the layer can't build fails as a whole.
      window->Destroy();
      // initialise hasn't run yet, so this object holds no link to the destroyed window that would
      // need undoing.
      return false;
    }
    if (isRadio)
      groupPending = false;
    else if (item.style & WS_GROUP)
      groupPending = true;
    // Enter presses this button when no other button has the focus. If several items carry the
    // style the last one counts, and without one IDOK stays.
    if (className == "button" && kind == BS_DEFPUSHBUTTON) defaultButtonId_ = item.id;
    itemWindow->SetFont(font);
    routeItemEvents(itemWindow);
  }
  if (dialogTemplate.extendedStyle & WS_EX_ACCEPTFILES) window->SetDropTarget(new FileDropTarget(window));
  // Fitted before the dialog sets up its controls, which may measure them, and again
  // after, when its lists are filled and its pages added.
  fitItemsToToolkit(window);
  initialise(window, creation == Creation::modal ? (style & ~WS_VISIBLE) : style, Layout::fitted);
  // True says that the window was built, not that it still exists: onInitDialog may have destroyed
  // it. That is why createChild and createModeless test window() as well.
  return true;
}

bool Dialog::createSized(const Rect& rect, wxWindow* owner, uint32_t style, uint32_t extendedStyle) {
  if (!wxTheApp) return false;
  int baseX = 0, baseY = 0;
  getDialogBaseUnits(baseX, baseY);
  // The pixel rectangle goes through a template in dialog units, truncating as the
  // division does, and the template is laid out again with the same units.
  const int widthUnits = rect.width() * 4 / baseX;
  const int heightUnits = rect.height() * 8 / baseY;
  const Rect frame = unitsToPixels(rect.left, rect.top, widthUnits, heightUnits, baseX, baseY);
  auto* window = new wxDialog(owner, wxID_ANY, wxString(), wxPoint(frame.left, frame.top), wxDefaultSize,
                              topLevelStyle(style, extendedStyle));
  window->SetClientSize(frame.width(), frame.height());
  if (style & DS_CENTER) centreOnOwner(window);
  window->SetFont(dialogFont(8));
  useCompactControls(window);
  defaultButtonId_ = IDOK;
  if (extendedStyle & WS_EX_ACCEPTFILES) window->SetDropTarget(new FileDropTarget(window));
  // WS_VISIBLE is taken out because ShowModal does the showing, and there are no template items to
  // fit.
  initialise(window, style & ~WS_VISIBLE, Layout::asMade);
  return true;
}

void Dialog::initialise(wxWindow* window, uint32_t style, Layout layout) {
  // The lambdas hold the window and not this object. They live as long as the window's bindings
  // and look the Dialog up at each event, so a window that outlives its Dialog doesn't call into a
  // dead one.
  wxWindow* w = window;
  w->Bind(wxEVT_MOVE, [w](wxMoveEvent& event) {
    const wxPoint origin = clientOrigin(w);
    if (!deliver(w, WM_MOVE, 0, makeLParam(static_cast<unsigned>(origin.x), static_cast<unsigned>(origin.y)),
                 event))
      event.Skip();
  });
  w->Bind(wxEVT_MOVING, [w](wxMoveEvent& event) {
    const wxRect r = event.GetRect();
    Rect rect{r.x, r.y, r.x + r.width, r.y + r.height};
    // The handler gets a pointer to a local rectangle. Its changes reach the toolkit only when it
    // returns true; otherwise the window moves as proposed.
    if (deliver(w, WM_MOVING, 0, reinterpret_cast<intptr_t>(&rect), event)) {
      event.SetRect(wxRect(rect.left, rect.top, rect.width(), rect.height()));
    } else {
      event.Skip();
    }
  });
  // Sizes are never passed on: the toolkit would stretch a lone control over the window.
  w->Bind(wxEVT_SIZE, [w](wxSizeEvent& event) {
    const wxSize client = w->GetClientSize();
    deliver(w, WM_SIZE, 0, makeLParam(static_cast<unsigned>(client.x), static_cast<unsigned>(client.y)),
            event);
  });
  w->Bind(wxEVT_ACTIVATE, [w](wxActivateEvent& event) {
    if (!deliver(w, WM_ACTIVATE, event.GetActive() ? WA_ACTIVE : WA_INACTIVE, 0, event)) event.Skip();
  });
  w->Bind(wxEVT_SET_FOCUS, [w](wxFocusEvent& event) {
    if (!deliver(w, WM_SETFOCUS, 0, 0, event)) event.Skip();
  });
  w->Bind(wxEVT_KILL_FOCUS, [w](wxFocusEvent& event) {
    if (!deliver(w, WM_KILLFOCUS, 0, 0, event)) event.Skip();
  });
  w->Bind(wxEVT_PAINT, [w](wxPaintEvent& event) {
    if (!deliver(w, WM_PAINT, 0, 0, event)) event.Skip();
  });
  // Closing is the dialog's decision, never the toolkit's.
  w->Bind(wxEVT_CLOSE_WINDOW, [w](wxCloseEvent& event) {
    WindowMessage message;
    message.window = w;
    message.message = WM_CLOSE;
    message.event = &event;
    if (!dialogProcedure(message)) defaultDialogProcedure(message);
    // The veto keeps the toolkit from destroying the window on top of what the dialog decided.
    // Events that can't be vetoed must be asked first, since wxWidgets asserts on a veto there.
    if (event.CanVeto()) event.Veto();
  });
  w->Bind(wxEVT_SHOW, [w](wxShowEvent& event) {
    deliver(w, WM_SHOWWINDOW, event.IsShown() ? 1 : 0, 0, event);
    // Skipped whatever the handler answers: the dialog is told of the change but can't stop it.
    event.Skip();
  });
  w->Bind(wxEVT_KEY_DOWN, [w](wxKeyEvent& event) {
    if (!deliver(w, WM_KEYDOWN, static_cast<uintptr_t>(virtualKeyFromWx(event.GetKeyCode())), 1, event))
      event.Skip();
  });
  // Makes one handler for each message id. The inner lambda copies the window and the id, so it
  // stays valid after initialise returns. Positions are in client coordinates.
  const auto mouse = [w](uint32_t id) {
    return [w, id](wxMouseEvent& event) {
      const wxPoint p = event.GetPosition();
      if (!deliver(w, id, mouseKeys(event),
                   makeLParam(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)), event))
        event.Skip();
    };
  };
  w->Bind(wxEVT_LEFT_DOWN, mouse(WM_LBUTTONDOWN));
  w->Bind(wxEVT_LEFT_UP, mouse(WM_LBUTTONUP));
  w->Bind(wxEVT_RIGHT_DOWN, mouse(WM_RBUTTONDOWN));
  w->Bind(wxEVT_RIGHT_UP, mouse(WM_RBUTTONUP));
  w->Bind(wxEVT_MOTION, mouse(WM_MOUSEMOVE));
  w->Bind(wxEVT_MOUSEWHEEL, [w](wxMouseEvent& event) {
    // Unlike the other mouse messages, the wheel reports its position on the screen.
    const wxPoint p = w->ClientToScreen(event.GetPosition());
    // The rotation is passed on as it is, not divided by the delta. A turn of -120 is packed as
    // 0xFF88 and read back as -120 in dialogProcedure.
    const int notches = event.GetWheelDelta() ? event.GetWheelRotation() : 0;
    const uintptr_t wParam =
        makeWParam(mouseKeys(event), static_cast<unsigned>(static_cast<uint16_t>(notches)));
    if (!deliver(w, WM_MOUSEWHEEL, wParam, makeLParam(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)),
                 event))
      event.Skip();
  });
  // Scroll bars inside the dialog report to it, and to nobody further up.
  const auto scroll = [w](wxScrollEvent& event) {
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const uint32_t id = event.GetOrientation() == wxHORIZONTAL ? WM_HSCROLL : WM_VSCROLL;
    const uintptr_t wParam = makeWParam(static_cast<unsigned>(scrollCode(event.GetEventType())),
                                        static_cast<unsigned>(event.GetPosition()));
    deliver(w, id, wParam, reinterpret_cast<intptr_t>(source), event);
  };
  // wxEVT_SCROLL_CHANGED is what produces SB_ENDSCROLL here. The list for window scrolling below
  // has no counterpart, so a dialog gets no such code for its own scrolling.
  for (wxEventType type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
                           wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
                           wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_CHANGED}) {
    w->Bind(wxEventTypeTag<wxScrollEvent>(type), scroll);
  }
  const auto scrollWindow = [w](wxScrollWinEvent& event) {
    const uint32_t id = event.GetOrientation() == wxHORIZONTAL ? WM_HSCROLL : WM_VSCROLL;
    const uintptr_t wParam = makeWParam(static_cast<unsigned>(scrollCode(event.GetEventType())),
                                        static_cast<unsigned>(event.GetPosition()));
    // An lParam of 0 tells onScroll that the window itself scrolls and not a bar inside it. When
    // the dialog doesn't take it, the event goes on and the toolkit scrolls.
    if (!deliver(w, id, wParam, 0, event)) event.Skip();
  };
  for (wxEventType type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                           wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
                           wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM}) {
    w->Bind(wxEventTypeTag<wxScrollWinEvent>(type), scrollWindow);
  }
  // The keyboard interface of a dialog. A page (a dialog inside another window) has none
  // of its own: whatever control of it has the focus, its keys go on to that window.
  w->Bind(wxEVT_CHAR_HOOK, [w](wxKeyEvent& event) {
    // The tests run from left to right, so dialogKey is reached only for a top-level window and a
    // key without modifiers. Shift+Enter or Ctrl+Escape goes on to the focused control.
    if (!w->IsTopLevel() || event.HasAnyModifiers() || !dialogKey(w, event.GetKeyCode())) event.Skip();
  });

  // Sent once all events are bound, so whatever onInitDialog sets off already arrives as messages.
  WindowMessage init;
  init.window = w;
  init.message = WM_INITDIALOG;
  init.lParam = reinterpret_cast<intptr_t>(this);
  dialogProcedure(init);
  // onInitDialog may have destroyed the window, so window_ is tested before each step that
  // follows. Fitting can change the size, which is why a centred dialog is centred again, and
  // showing comes last, when the layout is final.
  if (window_ && layout == Layout::fitted) {
    fitItemsToToolkit(w);
    if (w->IsTopLevel() && (style & DS_CENTER)) centreOnOwner(w);
  }
  if (window_ && (style & WS_DISABLED)) w->Disable();
  if (window_ && (style & WS_VISIBLE)) w->Show();
}

int Dialog::runModalLoop() {
  auto* dialog = dynamic_cast<wxDialog*>(window());
  // Also the way out when onInitDialog destroyed the window: the cast of a null pointer gives
  // null, and the caller gets -1.
  if (!dialog) return -1;
  wxWeakRef<wxWindow> loopWindow(dialog);
  // An endDialog during onInitDialog has set this already; the loop is then skipped and the dialog
  // never shown, but its result is still returned.
  if (!modalEnded_) {
    if (const ModalHook::DialogAnswer& answer = ModalHook::dialogAnswer()) {
      wxWeakRef<wxWindow> target(dialog);
      // Queued before ShowModal so that it runs inside the modal loop, where the dialog can be
      // ended as a user would end it. The lambda copies the answer and holds the window weakly,
      // because the dialog may be gone by then.
      wxTheApp->CallAfter([target, answer] {
        if (Dialog* object = fromWindow(target.get())) answer(*object);
      });
    }
    // While this is set, forgetWindow leaves the window alive: destroying it with ShowModal still
    // on the stack would pull it from under the running loop.
    modalLoopWindow_ = dialog;
    const int shownResult = dialog->ShowModal();
    modalLoopWindow_ = nullptr;
    // A window forgotten inside the loop answers with the result it had then (0 unless
    // endDialog set one): what the toolkit returns for a dialog hidden on its way out is
    // its own cancel id, none of ours.
    if (window()) modalResult_ = shownResult;
  }
  modalEnded_ = false;
  const int result = modalResult_;
  // The dialog's window ends with its modal loop, also when a request inside the loop
  // has forgotten it already.
  const bool forgottenInLoop = !window();
  forgetWindow();
  // forgetWindow destroys the window in the ordinary case. When window_ was already null it
  // returns early and the destruction falls to this line, so just one of the two takes place.
  if (forgottenInLoop && loopWindow) loopWindow->Destroy();
  return result;
}

void Dialog::forgetWindow() {
  wxWindow* w = window();
  // Cleared before anything else because EndModal and Destroy can bring further events or a second
  // call, and those must find no window any more.
  window_ = nullptr;
  if (!w) return;
  setWindowDialog(w, nullptr);
  if (currentDialogWindow() == w) setCurrentDialogWindow(nullptr);
  if (currentPageWindow() == w) setCurrentPageWindow(nullptr);
  // Ends a running loop with the result set so far; the loop itself returns later, once control is
  // back in it.
  if (auto* dialog = dynamic_cast<wxDialog*>(w); dialog && dialog->IsModal()) dialog->EndModal(modalResult_);
  // runModalLoop destroys its window once ShowModal has returned.
  if (w == modalLoopWindow_.get()) return;
  w->Destroy();
}

bool Dialog::createChild(const AppModule&, int templateId, wxWindow* owner, int userValue) {
  // Progress bars need no class registration here.
  userValue_ = userValue;
  // Set before the template is built, so that onInitDialog can already use the owner.
  owner_ = owner;
  const DialogTemplate* dialogTemplate = findDialogTemplate(templateId);
  return dialogTemplate && createFromTemplate(*dialogTemplate, owner, Creation::child) && window();
}

bool Dialog::createModeless(const AppModule&, int templateId, wxWindow* owner, int userValue) {
  userValue_ = userValue;
  // Known while the dialog sets itself up: windows it makes of its own share its owner.
  owner_ = owner;
  const DialogTemplate* dialogTemplate = findDialogTemplate(templateId);
  if (!dialogTemplate || !createFromTemplate(*dialogTemplate, owner, Creation::modeless) || !window())
    return false;
  createdModeless_ = true;
  return true;
}

// ---- Window operations ----

bool Dialog::attachControl(int controlId, Control& control) {
  // The control takes over the dialog's user value. The window must exist, so the call belongs in
  // onInitDialog or later.
  return control.attach(controlId, window(), userValue_);
}

bool Dialog::setTitle(const char* text) {
  wxWindow* w = window();
  if (!w || !text) return false;
  w->SetLabel(toWxString(text));
  return true;
}

bool Dialog::setUtf8Title(std::string_view text) {
  wxWindow* w = window();
  if (!w) return false;
  w->SetLabel(utf8ToWxString(text));
  return true;
}

bool Dialog::endDialog(int result) {
  // Refused outside doModal and runModalSized; a modeless dialog is closed with destroyWindow.
  if (!window() || !modal_) return false;
  modalResult_ = result;
  modalEnded_ = true;
  // During onInitDialog the loop isn't running yet and IsModal is false, so only the two fields
  // above record the end, and runModalLoop acts on them.
  if (auto* dialog = dynamic_cast<wxDialog*>(window()); dialog && dialog->IsModal()) dialog->EndModal(result);
  return true;
}

bool Dialog::destroyWindow() {
  if (!window()) return false;
  forgetWindow();
  return true;
}

bool Dialog::show(bool shown) {
  wxWindow* w = window();
  if (!w) return false;
  const bool wasVisible = w->IsShown();
  // Runs on each change from hidden to shown, before Show, so the window appears with its final
  // size.
  if (shown && !wasVisible && w->IsTopLevel()) sizeBeforeFirstShow(w);
  w->Show(shown);
  // The result is the earlier visibility, not success: hiding a hidden window gives false, and so
  // does having no window.
  return wasVisible;
}

bool Dialog::hide() {
  return show(false);
}

bool Dialog::isVisible() const {
  return window() && window()->IsShown();
}

bool Dialog::bringToTop() {
  if (!window()) return false;
  bringForward(window());
  return true;
}

void Dialog::getWindowRect(Rect& rect) const {
  rect = Rect{};
  if (!window()) return;
  const wxRect r = screenRect(window());
  rect = Rect{r.x, r.y, r.x + r.width, r.y + r.height};
}

void Dialog::getPosition(int& x, int& y) const {
  x = y = 0;
  if (!window()) return;
  wxPoint p = window()->GetPosition();
  // A shown window's frame is where the server has it: wxWidgets' own idea of it can be off
  // by the frame's size once another window closed.
  if (window()->IsTopLevel()) frameOnScreen(window(), p);
  x = p.x;
  y = p.y;
}

void Dialog::setPosition(int x, int y) {
  // With this flag a coordinate of -1 keeps the present one, so setPosition(-1, 40) moves the
  // window only vertically.
  if (window()) window()->Move(x, y, wxSIZE_USE_EXISTING);
}

void Dialog::setX(int x) {
  int oldX = 0, y = 0;
  // Reads the real place first so that the other coordinate is written back unchanged.
  getPosition(oldX, y);
  setPosition(x, y);
}

void Dialog::setY(int y) {
  int x = 0, oldY = 0;
  getPosition(x, oldY);
  setPosition(x, y);
}

void Dialog::getSize(int& width, int& height) const {
  width = height = 0;
  if (!window()) return;
  // The outer size, unlike Control::getSize, which gives the client area. setSize takes the same
  // measure, so a size read here can be handed back to it.
  const wxSize size = window()->GetSize();
  width = size.x;
  height = size.y;
}

void Dialog::setSize(int width, int height) {
  if (window()) window()->SetSize(width, height);
}

int Dialog::getWidth() const {
  return window() ? window()->GetSize().x : 0;
}
int Dialog::getHeight() const {
  return window() ? window()->GetSize().y : 0;
}

}  // namespace quillora
