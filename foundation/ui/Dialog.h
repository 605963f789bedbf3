#pragma once
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ui/Rect.h"
#include "foundation/ui/WindowMessage.h"

class wxDialog;

namespace quillora {

class AppModule;
class Control;
struct DialogTemplate;

// The files of one drop onto a dialog: what a drop handle gives.
struct DroppedFiles {
  std::vector<wxString> paths;  // as the toolkit gave them
  Point point;                  // client coordinates of the drop
};

// Base of every window of the program: the main window, its pages, the tool windows,
// modal dialogs and the effect panels. The dialog window carries the object in its user
// data; every message for it (toolkit events turned into window messages, and messages
// that controls and the program send) goes through one dialog procedure, which hands it
// to one virtual operation. A handler that returns false leaves the message to the
// default handling.
//
// The window is a wxDialog for modal dialogs and top-level dialogs, and a wxPanel for
// a template with the child style (WS_CHILD without WS_POPUP), which is what pages shown
// in a tab control are. Template items are built into toolkit windows whose ids are
// toWxId of the template ids; controls are then bound to them in onInitDialog.
class Dialog {
 public:
  Dialog();
  // Destroys the window when it still exists.
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs modally a dialog without template of the pixel rectangle (turned into dialog
  // units with the system's base units and back), style and extended style; the dialog
  // builds its controls in code in onInitDialog. Returns the endDialog result, -1 when
  // the window can't be made.
  virtual int runModalSized(const AppModule& module, const Rect& rect, wxWindow* owner, uint32_t style,
                            uint32_t extendedStyle);
  // Runs the template modally; the result of endDialog, -1 when the template is missing
  // or the window can't be made.
  virtual int doModal(const AppModule& module, int templateId, wxWindow* owner, int userValue);
  // Sees every message first; true swallows it.
  virtual bool preTranslate(const WindowMessage& message);
  virtual bool onInitDialog();
  // Hides the window and destroys it (for a running modal dialog: ends its loop, see
  // destroyWindow); true.
  virtual bool onClose();
  virtual bool onPaint();
  // controlId is the low 16 bits of wParam, as the message carries it; message.lParam is
  // the control's window (ids may repeat inside one window).
  virtual bool onCommand(int controlId, const WindowMessage& message);
  virtual bool onActivate(bool active);
  virtual bool onFocus(bool gained);
  virtual bool onSize(unsigned width, unsigned height);
  virtual bool onMoving(Rect* rect, int edge);
  virtual bool onMove(unsigned x, unsigned y);
  virtual bool onScroll(uintptr_t code, wxWindow* scrollBar);
  virtual bool onShowWindow(bool shown);
  virtual bool onNotify(uintptr_t controlId, NotifyHeader* header);
  virtual bool onLButtonDown(int x, int y, unsigned keys);
  virtual bool onLButtonUp(int x, int y, unsigned keys);
  virtual bool onRButtonDown(int x, int y, unsigned keys);
  virtual bool onRButtonUp(int x, int y, unsigned keys);
  virtual bool onMouseMove(int x, int y, unsigned keys);
  virtual bool onMouseWheel(int delta, const WindowMessage& message);
  virtual void onFileDropped(const char* path, const Point& point);
  // Calls onFileDropped once per path in ascending byte order; only the first call gets
  // the drop point, the others (32767, 32767). Paths longer than 259 characters, or with
  // characters that the code page lacks, can't be opened by the program and are skipped.
  // False.
  virtual bool onDropFiles(DroppedFiles* drop);
  virtual bool reservedHookA(intptr_t value);
  virtual bool reservedHookB(intptr_t value);
  virtual bool onKeyDown(const WindowMessage& message);
  virtual bool reservedHookC(intptr_t value);
  // The main window opens a project file by path.
  virtual bool openPath(const char* path);
  virtual bool onUserMessage(uintptr_t first, intptr_t second);

  // The procedure of every dialog window: the object in the window's user data gets the
  // message. Returns what the handler returned (false: left to the default handling).
  static bool dialogProcedure(const WindowMessage& message);
  // What a dialog window does with a message its procedure left alone: WM_NEXTDLGCTL
  // moves the focus to the next (wParam 0) or previous tab stop, WM_CLOSE posts the
  // Cancel command (or beeps when the Cancel button is disabled).
  static void defaultDialogProcedure(const WindowMessage& message);
  // The dialog object a window carries; null when none.
  static Dialog* fromWindow(const wxWindow* window);

  wxWindow* window() const { return window_.get(); }
  const wxWeakRef<wxWindow>* windowHandlePtr() const { return &window_; }
  bool isModal() const { return modal_; }
  // True while the dialog's modal loop runs (between the start and the return of the
  // toolkit's ShowModal).
  bool inModalLoop() const { return modalLoopWindow_.get() != nullptr; }
  bool createdModeless() const { return createdModeless_; }
  wxWindow* ownerWindow() const { return owner_.get(); }
  int userValue() const { return userValue_; }

  // control.attach(id, this dialog's window, this dialog's user value).
  bool attachControl(int controlId, Control& control);
  bool setTitle(const char* text);
  // The title from UTF-8 text, for one that names a file.
  bool setUtf8Title(std::string_view text);
  // Ends a modal dialog with the result; false when the dialog is not modal.
  bool endDialog(int result);
  // Forgets the window and destroys it; false when there is no window. A modal dialog's
  // window inside its own modal loop is still in use by the loop: the loop ends with the
  // current result, and the window is destroyed once the loop has returned.
  bool destroyWindow();
  bool show(bool shown);
  bool hide();
  bool isVisible() const;
  bool bringToTop();
  void getWindowRect(Rect& rect) const;
  // Normal placement: screen coordinates for top-level windows, parent client
  // coordinates for child pages.
  void getPosition(int& x, int& y) const;
  void setPosition(int x, int y);
  void setX(int x);
  void setY(int y);
  void getSize(int& width, int& height) const;
  void setSize(int width, int height);
  int getWidth() const;
  int getHeight() const;
  // Modeless windows from templates: createChild for the main window, the splash and the
  // tool windows (the owner is the parent), createModeless for pages.
  bool createChild(const AppModule& module, int templateId, wxWindow* owner, int userValue);
  bool createModeless(const AppModule& module, int templateId, wxWindow* owner, int userValue);

  // The system's dialog base units (horizontal, vertical) used to turn pixel rectangles
  // into dialog units.
  static void getDialogBaseUnits(int& horizontal, int& vertical);
  // The pixel position of a template rectangle in dialog units, for the font of
  // dialogs built from templates.
  static Rect templateToPixels(int x, int y, int width, int height);

 private:
  enum class Creation { modal, child, modeless };

  bool createFromTemplate(const DialogTemplate& dialogTemplate, wxWindow* owner, Creation creation);
  // Escape and Return in the top-level dialog window, whatever control of it (or of a page
  // in it) has the focus: Escape is the Cancel command, Return the focused push button or
  // the default one. True when the key was the dialog's.
  static bool dialogKey(wxWindow* window, int key);
  bool createSized(const Rect& rect, wxWindow* owner, uint32_t style, uint32_t extendedStyle);
  // Windows from templates are fitted to what their items need (DialogFit.h); those
  // built in code are laid out by their code.
  enum class Layout { asMade, fitted };
  // Binds the window, sends WM_INITDIALOG, fits the items when asked and shows the window
  // when the style asks.
  void initialise(wxWindow* window, uint32_t style, Layout layout);
  int runModalLoop();
  void forgetWindow();

  wxWeakRef<wxWindow> window_;
  // The window whose ShowModal is running: freeing it before ShowModal returns would
  // leave the toolkit writing into freed memory.
  wxWeakRef<wxWindow> modalLoopWindow_;
  bool modal_ = false;
  bool createdModeless_ = false;
  wxWeakRef<wxWindow> owner_;
  int userValue_ = 0;
  int modalResult_ = 0;
  bool modalEnded_ = false;
  int defaultButtonId_ = 0;  // the template's default push button; IDOK when none
};

// The two windows whose dialog keyboard navigation the message loop serves: the dialog
// last activated, and the page inside it. Written on activation and when a tab control
// shows a page. Held weakly: a destroyed window reads as null.
wxWindow* currentDialogWindow();
wxWindow* currentPageWindow();
void setCurrentDialogWindow(wxWindow* window);
void setCurrentPageWindow(wxWindow* window);

// Whether a modal dialog, the program's or the system's, is on the screen: the windows it
// blocks take no keys then.
bool modalDialogShowing();

}  // namespace quillora
