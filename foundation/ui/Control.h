#pragma once
#include <wx/window.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/ui/Rect.h"

class wxFont;

namespace quillora {

class Dialog;

// Base of every wrapper around a dialog item: buttons, check boxes, edit fields, combo
// boxes, lists, trees, tabs, toolbars. A control object is bound to an item of a dialog
// built from a template (attach, during the dialog's onInitDialog) or builds its own
// window in code (create, inside an existing dialog window).
//
// The window is a wxWidgets window whose id is toWxId(id). The object holds it weakly:
// once the toolkit has destroyed it (with its dialog) the control simply has no window
// again, so a stale control is harmless.
//
// Clicks, changes and focus changes of the item window reach the parent dialog as
// WM_COMMAND messages (Dialog::onCommand) carrying the item's id and its window, whether
// or not a control object is bound to it; lists, trees and tabs notify through WM_NOTIFY.
class Control {
 public:
  // lastResult() after a window creation that failed.
  static constexpr int kWindowCreationFailed = 1407;

  Control();
  // Destroys the window when this object created it.
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // True while no window exists, creating nothing; only StaticText builds a window here.
  virtual bool createFromStringId(Dialog* parent, int id, const Rect& rect, uint32_t stringId);
  // True while no window exists, creating nothing; every kind that can be built in code
  // overrides it. False when the control already has a window.
  virtual bool create(Dialog* parent, int id, const Rect& rect, const char* caption);
  // Binds the parent's first child item with the id; false (nothing changed) when there
  // is none. Otherwise stores the parent window, the id and the user value and returns
  // onAttached().
  virtual bool attach(int id, wxWindow* parentWindow, int userValue);
  // Destroys an owned window and forgets it; an attached window stays with its dialog.
  // Always true.
  virtual bool destroy();
  // True; kinds that take over their window's input override it.
  virtual bool onAttached();

  // Screen rectangle of the window.
  virtual void getWindowRect(Rect& rect) const;
  // Position in the parent's client area.
  virtual void getPosition(int& x, int& y) const;
  // Moves without resizing.
  virtual bool setPosition(int x, int y);
  virtual int getX() const;
  virtual bool setX(int x);
  virtual int getY() const;
  virtual bool setY(int y);
  // The client size.
  virtual bool getSize(int& width, int& height) const;
  // The window size, without moving.
  virtual bool setSize(int width, int height);
  virtual int getWidth() const;
  // Window width := width, window height := the current client height.
  virtual bool setWidth(int width);
  virtual int getHeight() const;
  // Window height := height, window width := the current client width.
  virtual bool setHeight(int height);
  // Repaints what is invalid now. Always true.
  virtual bool update();
  virtual void enable(bool enabled);
  // Disables the window and every window inside it.
  virtual void disableAll();
  virtual bool show(bool shown);
  virtual bool hide();
  // Heights and gaps for dialogs laid out in code, in pixels.
  virtual int defaultHeight() const;
  virtual int horizontalGap() const;
  virtual int verticalGap() const;

  // Text of the window, in the code page.
  bool setText(const char* text, bool update);
  // Copies at most size - 1 bytes and a NUL; returns the length copied, 0 (and an empty
  // buffer when there is room for the NUL) when there is no text or no window.
  int getText(char* buffer, int size) const;
  int getTextLength() const;
  // Text of the window in UTF-8: for file names and paths, which are not item text.
  bool setUtf8Text(std::string_view text, bool update);
  std::string getUtf8Text() const;
  bool clearText(bool update);
  bool setInt(int value, bool update);
  // The text's leading decimal integer (0 when none), read locale-independently.
  int getInt() const;
  double getDouble() const;
  // printf-style; the text may be of any length. Outside text belongs in an argument,
  // never in the format.
  bool setTextFormatted(bool update, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // The value with the given width and decimals (0 = not stated; neither gives six
  // decimals), through a printf format.
  bool setNumber(double value, int width, int decimals, bool update);

  int lastResult() const { return lastResult_; }
  int id() const { return id_; }
  int userValue() const { return userValue_; }
  wxWindow* window() const { return window_.get(); }
  wxWindow* parentWindow() const { return parentWindow_.get(); }
  bool ownsWindow() const { return ownsWindow_; }

  // The control object a window carries in its user data (set by kinds that take over
  // their window's input, and by the scroll bar); null when none.
  static Control* fromWindow(const wxWindow* window);
  // The font every control gets, standing in for the system's default GUI font.
  static const wxFont& defaultGuiFont();

 protected:
  // The shape of every kind's create:
  //   wxWindow* parentWindow = nullptr;
  //   if (!beginCreate(parent, parentWindow)) return false;
  //   auto* w = new wxSomething;
  //   if (!w->Create(parentWindow, toWxId(id), ..., position(rect), size(rect), style))
  //     return failCreate(w);
  //   return finishCreate(parent, id, w);
  // beginCreate fails when the control already has a window (nothing changed) or the
  // parent has none (last result := kWindowCreationFailed).
  bool beginCreate(Dialog* parent, wxWindow*& parentWindow);
  // Deletes the half-made window (when it exists), stores kWindowCreationFailed; false.
  bool failCreate(wxWindow* unfinished);
  // Parent window := the dialog's window, id := id, the default GUI font, owns-window
  // := true, and the window's clicks and changes are routed to the dialog. True.
  bool finishCreate(Dialog* parent, int id, wxWindow* window);
  static wxPoint position(const Rect& rect) { return wxPoint(rect.left, rect.top); }
  static wxSize size(const Rect& rect) { return wxSize(rect.width(), rect.height()); }

  // Puts this object into (or, with false, takes it out of) the window's user data.
  void storeInWindow(bool store);
  void setLastResult(int result) { lastResult_ = result; }

 private:
  int lastResult_ = 0;
  int id_ = 0;
  int userValue_ = 0;
  wxWeakRef<wxWindow> window_;
  wxWeakRef<wxWindow> parentWindow_;
  bool ownsWindow_ = false;
};

}  // namespace quillora
