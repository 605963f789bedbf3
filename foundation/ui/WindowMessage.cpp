/*
 * Delivers window messages to the dialog code and translates wx key codes into virtual key codes.
 * The sending functions all end in the overload taking a WindowMessage, which offers the message
 * to the dialog procedure first and falls back on the default handling. Posted messages wait in
 * the application's pending calls and then take that same path from the event loop.
 */
#include "foundation/ui/WindowMessage.h"

#include <wx/app.h>
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include "foundation/ui/Dialog.h"

namespace quillora {

bool sendWindowMessage(const WindowMessage& message) {
  if (!message.window) return false;
  // The result tells only whether the dialog took the message; what the default handling did is
  // not reported.
  const bool handled = Dialog::dialogProcedure(message);
  if (!handled) Dialog::defaultDialogProcedure(message);
  return handled;
}

bool sendWindowMessage(wxWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  WindowMessage m;
  m.window = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  return sendWindowMessage(m);
}

bool postWindowMessage(wxWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!window || !wxTheApp) return false;
  // The weak reference turns null when the window is destroyed, so the queued call finds that out
  // instead of using a dead pointer. lParam travels as a bare number: anything it points to must
  // still exist when the call runs.
  wxWeakRef<wxWindow> target(window);
  wxTheApp->CallAfter([target, message, wParam, lParam] {
    if (target) sendWindowMessage(target.get(), message, wParam, lParam);
  });
  // True means queued, not handled.
  return true;
}

bool sendCommand(wxWindow* parent, int controlId, int code, wxWindow* control) {
  // Both halves are cut to 16 bits: id 1001 (0x03E9) with EN_CHANGE (0x0300) packs to 0x030003E9,
  // and an id of -1 arrives as 0xFFFF.
  return sendWindowMessage(parent, WM_COMMAND,
                           makeWParam(static_cast<unsigned>(controlId), static_cast<unsigned>(code)),
                           reinterpret_cast<intptr_t>(control));
}

bool postCommand(wxWindow* parent, int controlId, int code, wxWindow* control) {
  return postWindowMessage(parent, WM_COMMAND,
                           makeWParam(static_cast<unsigned>(controlId), static_cast<unsigned>(code)),
                           reinterpret_cast<intptr_t>(control));
}

int virtualKeyFromWx(int key) {
  // Both cases give the capital's code: 'a' (97) becomes 65.
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  if (key >= WXK_F1 && key <= WXK_F24) return VK_F1 + (key - WXK_F1);
  // The keypad digits keep codes apart from the main row's: keypad 5 gives 0x65, while '5' gives
  // 0x35.
  if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9) return 0x60 + (key - WXK_NUMPAD0);
  switch (key) {
    case WXK_BACK:
      return VK_BACK;
    case WXK_TAB:
      return VK_TAB;
    // Both Enter keys merge here, so a dialog cannot tell them apart by the code.
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      return VK_RETURN;
    case WXK_SHIFT:
      return VK_SHIFT;
    case WXK_CONTROL:
      return VK_CONTROL;
    case WXK_ALT:
      return VK_MENU;
    case WXK_ESCAPE:
      return VK_ESCAPE;
    case WXK_SPACE:
      return VK_SPACE;
    case WXK_PAGEUP:
      return VK_PRIOR;
    case WXK_PAGEDOWN:
      return VK_NEXT;
    case WXK_END:
      return VK_END;
    case WXK_HOME:
      return VK_HOME;
    case WXK_LEFT:
      return VK_LEFT;
    case WXK_UP:
      return VK_UP;
    case WXK_RIGHT:
      return VK_RIGHT;
    case WXK_DOWN:
      return VK_DOWN;
    case WXK_INSERT:
      return VK_INSERT;
    case WXK_DELETE:
      return VK_DELETE;
    default:
      return 0;
  }
}

}  // namespace quillora
