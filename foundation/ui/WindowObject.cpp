/*
 * Attaches one record of dialog-layer data to a window through its client object. Setters create
 * the record when first needed, while readers never create one and answer null, 0 or false without
 * it. The window owns the record and deletes it on its own destruction; the dialog and control it
 * points to are not owned.
 */
#include "foundation/ui/WindowObject.h"

#include <wx/clntdata.h>
#include <wx/window.h>

#include "foundation/ui/Rect.h"

namespace quillora {

namespace {

// The two flags tell a rectangle that was recorded from one that never was, since no rectangle
// value is set aside to mean "none".
struct WindowObject : wxClientData {
  Dialog* dialog = nullptr;
  Control* control = nullptr;
  int droppedHeight = 0;
  bool designed = false;
  Rect designedRect;
  bool fitted = false;
  Rect fittedRect;
};

// Item containers (choices, combo boxes, list boxes) have per-row client data of the same
// name: address the window's own through its event-handler base.
WindowObject* objectOf(const wxWindow* window) {
  if (!window) return nullptr;
  const wxEvtHandler* handler = window;
  // The cast is unchecked: a client object of another type on the window would be read as this
  // record, so nothing else may set one.
  return static_cast<WindowObject*>(handler->GetClientObject());
}

WindowObject* ensureObject(wxWindow* window) {
  if (WindowObject* object = objectOf(window)) return object;
  // Ownership passes to the window with SetClientObject, so no code here deletes the record.
  auto* object = new WindowObject;
  static_cast<wxEvtHandler*>(window)->SetClientObject(object);
  return object;
}

}  // namespace

void setWindowDialog(wxWindow* window, Dialog* dialog) {
  if (!window) return;
  // Clearing a window that has no record must not allocate one just to hold null. An existing
  // record stays, with its other fields untouched.
  if (!dialog && !objectOf(window)) return;
  ensureObject(window)->dialog = dialog;
}

Dialog* windowDialog(const wxWindow* window) {
  const WindowObject* object = objectOf(window);
  return object ? object->dialog : nullptr;
}

void setWindowControl(wxWindow* window, Control* control) {
  if (!window) return;
  // Same rule as for the dialog: null never creates a record.
  if (!control && !objectOf(window)) return;
  ensureObject(window)->control = control;
}

Control* windowControl(const wxWindow* window) {
  const WindowObject* object = objectOf(window);
  return object ? object->control : nullptr;
}

void setWindowDroppedHeight(wxWindow* window, int height) {
  if (window) ensureObject(window)->droppedHeight = height;
}

int windowDroppedHeight(const wxWindow* window) {
  const WindowObject* object = objectOf(window);
  return object ? object->droppedHeight : 0;
}

void setWindowDesignedRect(wxWindow* window, const Rect& rect) {
  if (!window) return;
  WindowObject* object = ensureObject(window);
  object->designed = true;
  object->designedRect = rect;
}

bool windowDesignedRect(const wxWindow* window, Rect& rect) {
  const WindowObject* object = objectOf(window);
  // On false the caller's rectangle is left as it was.
  if (!object || !object->designed) return false;
  rect = object->designedRect;
  return true;
}

void setWindowFittedRect(wxWindow* window, const Rect& rect) {
  if (!window) return;
  WindowObject* object = ensureObject(window);
  // A later fit overwrites the earlier one, while the designed rectangle is stored apart and stays
  // unchanged.
  object->fitted = true;
  object->fittedRect = rect;
}

bool windowFittedRect(const wxWindow* window, Rect& rect) {
  const WindowObject* object = objectOf(window);
  if (!object || !object->fitted) return false;
  rect = object->fittedRect;
  return true;
}

}  // namespace quillora
