#pragma once

namespace quillora {

// The few Xlib and GDK X11 calls the window code makes past GTK, looked up at run time in
// the libraries GTK has loaded. Off X11 (or where one is missing) complete() is false and
// the helpers below do nothing and report nothing.
struct XlibCalls {
  void* (*display)();
  unsigned long (*root)();
  unsigned long (*xidOf)(void* gdkWindow);
  unsigned (*serverTime)(void* gdkWindow);
  unsigned long (*internAtom)(void* display, const char* name, int onlyIfExists);
  int (*sendEvent)(void* display, unsigned long window, int propagate, long mask, void* event);
  int (*flush)(void* display);
  int (*inputFocus)(void* display, unsigned long* focus, int* revert);
  int (*queryTree)(void* display, unsigned long window, unsigned long* root, unsigned long* parent,
                   unsigned long** children, unsigned* count);
  int (*queryPointer)(void* display, unsigned long window, unsigned long* root, unsigned long* child,
                      int* rootX, int* rootY, int* x, int* y, unsigned* mask);
  int (*getProperty)(void* display, unsigned long window, unsigned long property, long offset, long length,
                     int remove, unsigned long type, unsigned long* actualType, int* format,
                     unsigned long* items, unsigned long* left, unsigned char** data);
  int (*changeProperty)(void* display, unsigned long window, unsigned long property, unsigned long type,
                        int format, int mode, const unsigned char* data, int items);
  int (*free)(void* data);
  void (*trapErrors)();
  void (*dropErrors)();

  XlibCalls();
  bool complete() const;
};

// Null off X11.
const XlibCalls* xlib();

// Keeps the X errors of its life from ending the program: a window may be gone by the time
// a request about it arrives (GTK ends the program on an error nobody expected).
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;
};

// The window the X server has the keys in; 0 for none (None, PointerRoot).
unsigned long serverFocus();
// Whether the X window has the property.
bool hasProperty(unsigned long window, const char* name);
// Sets the X window's property to the one number (a CARDINAL).
void setNumberProperty(unsigned long window, const char* name, unsigned long value);
// The root's child that holds the X window: the frame a window manager put around a
// top-level window, or the window itself where it has none; 0 for none.
unsigned long frameHolding(unsigned long window);
// The root's child the pointer is over now (a frame, as frameHolding gives it); 0 for none.
unsigned long frameUnderPointer();
// The top-level window of a program (the one a window manager marks with WM_STATE) that
// holds the X window, walking up from it; 0 when none does (the root, a manager's own).
unsigned long clientHolding(unsigned long window);

// The top-level window of a program inside the frame (the frame itself where no window
// manager framed it); 0 for none.
unsigned long clientWithin(unsigned long frame);

// Asks the window manager for a change of the window's _NET_WM_STATE (action 0 removes,
// 1 adds) as an ordinary program asks.
void askForWindowState(unsigned long window, long action, const char* state);
// Asks the window manager to activate another program's top-level window, for the
// program's window requestor that has the keys now, at the server time given.
void askToActivate(unsigned long window, unsigned time, unsigned long requestor);

}  // namespace quillora
