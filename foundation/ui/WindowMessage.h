#pragma once
#include <cstdint>

class wxEvent;
class wxWindow;

namespace quillora {

// The dialogs and controls talk to each other in window messages: a control tells its
// dialog about a click with a command message, a list with a notification, an edit field
// asks its dialog to move the focus. The toolkit's events are turned into these messages
// at the edge (the dialog window's own events and those of its items), so that every
// dialog handles them in one place, with the numbers and packing the program was
// designed around: a command carries the control id in the low 16 bits of wParam, the
// notification code in the high 16 bits, and the control's window in lParam.

// Message ids.
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_NEXTDLGCTL = 0x0028;
inline constexpr uint32_t WM_NOTIFY = 0x004E;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_INITDIALOG = 0x0110;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr uint32_t WM_MOVING = 0x0216;
inline constexpr uint32_t WM_DROPFILES = 0x0233;
inline constexpr uint32_t WM_USER = 0x0400;

// Low word of wParam of WM_ACTIVATE.
inline constexpr unsigned WA_INACTIVE = 0;
inline constexpr unsigned WA_ACTIVE = 1;
inline constexpr unsigned WA_CLICKACTIVE = 2;

// Dialog results and the ids of the standard buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Static items the code never addresses.
inline constexpr int IDC_STATIC = -1;

// Notification codes of WM_COMMAND (high word of wParam).
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;

// Scroll codes (low word of wParam of WM_HSCROLL and WM_VSCROLL; the thumb position is
// in the high word for the two thumb codes).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

// Key flags of the mouse messages (wParam).
inline constexpr unsigned MK_LBUTTON = 0x0001;
inline constexpr unsigned MK_RBUTTON = 0x0002;
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;
inline constexpr unsigned MK_MBUTTON = 0x0010;

// Virtual key codes of WM_KEYDOWN (letters and digits are their upper-case ASCII codes).
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;

// Common notification codes of WM_NOTIFY. Kinds that notify put a NotifyHeader first in
// their own record and pass its address as lParam; the message is sent, never posted.
inline constexpr int NM_CLICK = -2;
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;

inline constexpr uint16_t loWord(uintptr_t value) {
  return static_cast<uint16_t>(value & 0xFFFF);
}
inline constexpr uint16_t hiWord(uintptr_t value) {
  return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}
inline constexpr uintptr_t makeWParam(unsigned low, unsigned high) {
  return (uintptr_t(high & 0xFFFF) << 16) | (low & 0xFFFF);
}
inline constexpr intptr_t makeLParam(unsigned low, unsigned high) {
  return static_cast<intptr_t>((uintptr_t(high & 0xFFFF) << 16) | (low & 0xFFFF));
}

// One message for a window.
struct WindowMessage {
  wxWindow* window = nullptr;  // the window it is for
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  // The toolkit event behind the message, when it came from one (null for messages that
  // the program sent or posted itself).
  wxEvent* event = nullptr;
};

// Header of every WM_NOTIFY record.
struct NotifyHeader {
  wxWindow* from = nullptr;  // the control's window
  uintptr_t idFrom = 0;      // the control id
  int code = 0;
};

// Runs the window procedure of the window's dialog with the message at once, and when
// the dialog leaves the message to the system (returns false), the default handling a
// dialog gets (for example WM_NEXTDLGCTL moves the focus). False for a null window and
// for a window without a dialog object, which get only the default handling.
bool sendWindowMessage(wxWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool sendWindowMessage(const WindowMessage& message);
// Queues the message; it is sent when the event loop next runs, unless the window has
// been destroyed by then. False for a null window.
bool postWindowMessage(wxWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The command message that a control sends its parent: id in the low word, code in the
// high word, the control's window as lParam.
bool sendCommand(wxWindow* parent, int controlId, int code, wxWindow* control);
bool postCommand(wxWindow* parent, int controlId, int code, wxWindow* control);

// The virtual key code of a toolkit key code (0 for keys without one).
int virtualKeyFromWx(int wxKeyCode);

}  // namespace quillora
