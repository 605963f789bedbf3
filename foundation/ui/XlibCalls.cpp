/*
 * Finds Xlib and GDK functions at run time and uses them to inspect the X window tree and to send
 * requests to the window manager. Everything goes through the table xlib() returns, which is null
 * unless each function was found and the display is X11; the public queries then mostly answer 0
 * or false and the requests do nothing. Error traps surround work on windows that may belong to
 * other programs, because such a window can vanish between two calls and an untrapped X error
 * would by default end the program.
 */
#include "foundation/ui/XlibCalls.h"

#include "foundation/ui/GtkSupport.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace {

// Xlib's XClientMessageEvent, inside the XEvent union it is sent as.
struct ClientMessage {
  // Xlib reads this memory by position, so the order and types of the fields must stay those of
  // its own structure.
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  unsigned long window;
  unsigned long messageType;
  int format;
  long data[5];
};
// The padding brings the union to the size of Xlib's XEvent, which is 24 longs, so code that
// handles a whole event stays within the buffer.
union XEventBuffer {
  ClientMessage message;
  long pad[24];
};
constexpr int kClientMessage = 33;
constexpr long kSubstructureNotifyMask = 1L << 19;
constexpr long kSubstructureRedirectMask = 1L << 20;
constexpr long kFromApplication = 1;  // the request's source: an ordinary program
constexpr unsigned long kAnyPropertyType = 0;
constexpr unsigned long kCardinal = 6;  // XA_CARDINAL
constexpr int kReplace = 0;             // PropModeReplace

// The event goes to the root window, with the masks a window manager listens for there; the window
// field says which window the request is about.
void sendToManager(unsigned long window, const char* messageType, const long (&data)[5]) {
  const XlibCalls* x = xlib();
  if (!x || !window) return;
  void* display = x->display();
  XErrorTrap trap;
  XEventBuffer event{};
  event.message.type = kClientMessage;
  event.message.sendEvent = 1;
  event.message.display = display;
  event.message.window = window;
  // The last argument of 0 creates the atom when no program has used the name yet.
  event.message.messageType = x->internAtom(display, messageType, 0);
  event.message.format = 32;
  for (int i = 0; i < 5; ++i) event.message.data[i] = data[i];
  x->sendEvent(display, x->root(), 0, kSubstructureRedirectMask | kSubstructureNotifyMask, &event);
  // Without the flush the request could sit in Xlib's output buffer until some later call sends
  // it.
  x->flush(display);
}

// Returns 0 both for the root, which has no parent, and when the query fails, so a climb ends
// either way. The caller must already have found xlib() non-null and set a trap.
unsigned long parentOf(unsigned long window) {
  const XlibCalls* x = xlib();
  unsigned long root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!x->queryTree(x->display(), window, &root, &parent, &children, &count)) return 0;
  // Xlib allocates the list of children even though only the parent is wanted.
  if (children) x->free(children);
  return parent;
}

}  // namespace

// Each lookup takes its pointer type from the member itself, so a changed declaration changes the
// lookup with it.
XlibCalls::XlibCalls()
    : display(runtimeSymbol<decltype(display)>("gdk_x11_get_default_xdisplay")),
      root(runtimeSymbol<decltype(root)>("gdk_x11_get_default_root_xwindow")),
      xidOf(runtimeSymbol<decltype(xidOf)>("gdk_x11_window_get_xid")),
      serverTime(runtimeSymbol<decltype(serverTime)>("gdk_x11_get_server_time")),
      internAtom(runtimeSymbol<decltype(internAtom)>("XInternAtom")),
      sendEvent(runtimeSymbol<decltype(sendEvent)>("XSendEvent")),
      flush(runtimeSymbol<decltype(flush)>("XFlush")),
      inputFocus(runtimeSymbol<decltype(inputFocus)>("XGetInputFocus")),
      queryTree(runtimeSymbol<decltype(queryTree)>("XQueryTree")),
      queryPointer(runtimeSymbol<decltype(queryPointer)>("XQueryPointer")),
      getProperty(runtimeSymbol<decltype(getProperty)>("XGetWindowProperty")),
      changeProperty(runtimeSymbol<decltype(changeProperty)>("XChangeProperty")),
      free(runtimeSymbol<decltype(free)>("XFree")),
      trapErrors(runtimeSymbol<decltype(trapErrors)>("gdk_error_trap_push")),
      dropErrors(runtimeSymbol<decltype(dropErrors)>("gdk_error_trap_pop_ignored")) {}

// All or nothing: one missing function makes xlib() return null, so its users need not test single
// pointers.
bool XlibCalls::complete() const {
  return display && root && xidOf && serverTime && internAtom && sendEvent && flush && inputFocus &&
         queryTree && queryPointer && getProperty && changeProperty && free && trapErrors && dropErrors;
}

const XlibCalls* xlib() {
  // Both answers are settled by the first call and kept for the life of the process. That call
  // must therefore come when onX11Display() can already answer correctly.
  static const XlibCalls calls;
  static const bool usable = calls.complete() && onX11Display();
  return usable ? &calls : nullptr;
}

// Pushes and pops must pair up. They do because the answer of xlib() does not change between
// constructor and destructor.
XErrorTrap::XErrorTrap() {
  if (const XlibCalls* x = xlib()) x->trapErrors();
}

XErrorTrap::~XErrorTrap() {
  if (const XlibCalls* x = xlib()) x->dropErrors();
}

unsigned long serverFocus() {
  const XlibCalls* x = xlib();
  if (!x) return 0;
  unsigned long focus = 0;
  int revert = 0;
  x->inputFocus(x->display(), &focus, &revert);
  return focus > 1 ? focus : 0;  // None is 0, PointerRoot 1
}

unsigned long frameHolding(unsigned long window) {
  const XlibCalls* x = xlib();
  if (!x || !window) return 0;
  XErrorTrap trap;
  const unsigned long root = x->root();
  // Climbs until the next parent is the root: for window 30 inside 20 inside 10 under the root, it
  // steps to 20, then to 10, and stops there.
  for (unsigned long parent = parentOf(window); parent && parent != root; parent = parentOf(window))
    window = parent;
  // The root itself has no parent, so the loop leaves it unchanged and it is turned into 0 here.
  return window == root ? 0 : window;
}

unsigned long frameUnderPointer() {
  const XlibCalls* x = xlib();
  if (!x) return 0;
  XErrorTrap trap;
  unsigned long root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  // The query fails when the pointer is on another screen. Over the bare root it succeeds with a
  // child of 0, so both cases report no frame.
  if (!x->queryPointer(x->display(), x->root(), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
    return 0;
  return child;
}

// Window managers put WM_STATE on the program windows they manage, which tells a client from the
// frame around it.
bool hasWindowState(unsigned long window) {
  return hasProperty(window, "WM_STATE");
}

// Breadth first: a frame holds its program's window a level or two down.
unsigned long clientBelow(unsigned long window, int levels) {
  const XlibCalls* x = xlib();
  unsigned long root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (levels <= 0 || !x->queryTree(x->display(), window, &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  // All children at this level are tested before any is searched deeper, so a match here wins over
  // one further down.
  for (unsigned i = 0; i < count && !found; ++i) {
    if (hasWindowState(children[i])) found = children[i];
  }
  // The level count bounds the search: with 3, children, grandchildren and great-grandchildren are
  // tested, and the call with 0 returns at once.
  for (unsigned i = 0; i < count && !found; ++i) found = clientBelow(children[i], levels - 1);
  // The list is freed only now because the recursion still reads it.
  if (children) x->free(children);
  return found;
}

bool hasProperty(unsigned long window, const char* name) {
  const XlibCalls* x = xlib();
  if (!x || !window) return false;
  void* display = x->display();
  // The last argument of 1 looks the name up without creating it: a name with no atom cannot be on
  // a window, so the property query is spared.
  const unsigned long property = x->internAtom(display, name, 1);
  if (!property) return false;
  XErrorTrap trap;
  unsigned long type = 0, items = 0, left = 0;
  int format = 0;
  unsigned char* data = nullptr;
  // Asks for zero length, as only the type matters: it comes back as 0 when the window lacks the
  // property.
  const bool read = x->getProperty(display, window, property, 0, 0, 0, kAnyPropertyType, &type, &format,
                                   &items, &left, &data) == 0;
  if (data) x->free(data);
  return read && type;
}

void setNumberProperty(unsigned long window, const char* name, unsigned long value) {
  const XlibCalls* x = xlib();
  if (!x || !window) return;
  void* display = x->display();
  XErrorTrap trap;
  // Xlib takes a property of 32-bit items as longs.
  const long item = static_cast<long>(value);
  // Replaces any earlier value with this single item.
  x->changeProperty(display, window, x->internAtom(display, name, 0), kCardinal, 32, kReplace,
                    reinterpret_cast<const unsigned char*>(&item), 1);
}

unsigned long clientHolding(unsigned long window) {
  const XlibCalls* x = xlib();
  if (!x) return 0;
  XErrorTrap trap;
  const unsigned long root = x->root();
  // Starts with the window itself, so a client passed in is its own answer. Reaching the root, or
  // a window that has gone, gives 0.
  for (; window && window != root; window = parentOf(window)) {
    if (hasWindowState(window)) return window;
  }
  return 0;
}

unsigned long clientWithin(unsigned long frame) {
  if (!xlib() || !frame) return 0;
  XErrorTrap trap;
  // Without a frame around it the client is itself the root's child, so it is tested before the
  // search below.
  if (hasWindowState(frame)) return frame;
  constexpr int kFrameDepth = 3;
  return clientBelow(frame, kFrameDepth);
}

void askForWindowState(unsigned long window, long action, const char* state) {
  const XlibCalls* x = xlib();
  if (!x) return;
  // The 0 after the state atom means that no second state changes in the same request.
  sendToManager(window, "_NET_WM_STATE",
                {action, static_cast<long>(x->internAtom(x->display(), state, 0)), 0, kFromApplication, 0});
}

void askToActivate(unsigned long window, unsigned time, unsigned long requestor) {
  // Here the request's source comes first, unlike in the state request, where it is the fourth
  // value. The requestor is the program's own active window, or 0 for none.
  sendToManager(window, "_NET_ACTIVE_WINDOW",
                {kFromApplication, static_cast<long>(time), static_cast<long>(requestor), 0, 0});
}

}  // namespace quillora
