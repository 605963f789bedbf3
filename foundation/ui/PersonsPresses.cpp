#include "foundation/ui/PersonsPresses.h"

#include <algorithm>
#include <deque>

#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/XlibCalls.h"
#include "foundation/util/RuntimeSymbol.h"

namespace quillora {

namespace persons_presses {

struct Calls {
  int (*queryExtension)(void*, const char*, int*, int*,
                        int*) = runtimeSymbol<decltype(queryExtension)>("XQueryExtension");
  int (*sync)(void*, int) = runtimeSymbol<decltype(sync)>("XSync");
  int (*checkIfEvent)(void*, void*, int (*)(void*, void*, char*),
                      char*) = runtimeSymbol<decltype(checkIfEvent)>("XCheckIfEvent");
  int (*selectEvents)(void*, unsigned long, void*,
                      int) = runtimeSymbol<decltype(selectEvents)>("XISelectEvents");
  void (*addFilter)(void*, int (*)(void*, void*, void*),
                    void*) = runtimeSymbol<decltype(addFilter)>("gdk_window_add_filter");
  unsigned (*eventTime)() = runtimeSymbol<decltype(eventTime)>("gtk_get_current_event_time");

  bool complete() const {
    return queryExtension && sync && checkIfEvent && selectEvents && addFilter && eventTime;
  }
};

// Xlib's XGenericEventCookie, with its data filled in by GDK before the filters see it,
// and the start of the input extension's XIRawEvent it points to.
struct EventCookie {
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  int extension;
  int evtype;
  unsigned cookie;
  void* data;
};
struct RawEvent {
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  int extension;
  int evtype;
  unsigned long time;
  int deviceId;
  int sourceId;
  int detail;
  int flags;
};
// XIEventMask.
struct EventMask {
  int deviceId;
  int length;
  unsigned char* mask;
};
constexpr int kGenericEvent = 35;
constexpr int kRawKeyPress = 13;
constexpr int kRawButtonPress = 15;
constexpr int kAllMasterDevices = 1;
constexpr int kKeyRepeat = 1 << 16;
constexpr int kFilterContinue = 0;  // GDK_FILTER_CONTINUE
// Far more than come between a window's showing and the keys a window manager gives it.
constexpr size_t kPressesKept = 64;

struct Press {
  unsigned long mark;
  unsigned time;
  bool key;
  // The top-level frame the pointer was over, for a button.
  unsigned long frame;
  // A key that reached a window of the program.
  bool ours;
};

struct Heard {
  void (*buttonPressed)(unsigned long frame) = nullptr;
  void (*anyPress)() = nullptr;
  int opcode = -1;
  unsigned long count = 0;
  std::deque<Press> presses;
};

Heard& heard() {
  static Heard state;
  return state;
}

int heardRawEvent(void* xEvent, void*, void*) {
  Heard& state = heard();
  const auto* cookie = static_cast<const EventCookie*>(xEvent);
  if (cookie->type != kGenericEvent || cookie->extension != state.opcode || !cookie->data)
    return kFilterContinue;
  if (cookie->evtype != kRawKeyPress && cookie->evtype != kRawButtonPress) return kFilterContinue;
  const auto* raw = static_cast<const RawEvent*>(cookie->data);
  if (raw->flags & kKeyRepeat) return kFilterContinue;
  const bool key = cookie->evtype == kRawKeyPress;
  state.presses.push_back(
      {++state.count, static_cast<unsigned>(raw->time), key, key ? 0 : frameUnderPointer(), false});
  if (state.presses.size() > kPressesKept) state.presses.pop_front();
  if (!key && state.buttonPressed) state.buttonPressed(state.presses.back().frame);
  if (state.anyPress) state.anyPress();
  return kFilterContinue;
}

// A key the program's window received: the server reported its press first.
void heardOwnKey(void*) {
  static const Calls calls;
  Heard& state = heard();
  const unsigned time = calls.eventTime();
  for (auto press = state.presses.rbegin(); press != state.presses.rend(); ++press) {
    if (press->key && press->time == time) {
      // GTK hands one key to the window and then to its widgets: each says so.
      if (!press->ours) {
        press->ours = true;
        if (state.anyPress) state.anyPress();
      }
      break;
    }
  }
}

bool listen() {
  static const Calls calls;
  const XlibCalls* x = xlib();
  if (!x || !calls.complete()) return false;
  void* display = x->display();
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!calls.queryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) return false;
  heard().opcode = opcode;
  // The master devices' mask is a mask of its own beside GDK's on the root (for all devices).
  unsigned char bits[4] = {};
  for (const int event : {kRawKeyPress, kRawButtonPress})
    bits[event / 8] |= static_cast<unsigned char>(1 << (event % 8));
  EventMask mask{kAllMasterDevices, static_cast<int>(sizeof bits), bits};
  {
    XErrorTrap trap;
    calls.selectEvents(display, x->root(), &mask, 1);
  }
  calls.addFilter(nullptr, heardRawEvent, nullptr);
  return onEveryFramedWindow("key-press-event", heardOwnKey);
}

// Xlib asks this of every event in its queue: the raw presses are noted, and none is taken
// from the queue (GDK handles them all in turn).
int noteWaitingPress(void*, void* xEvent, char* noted) {
  const auto* cookie = static_cast<const EventCookie*>(xEvent);
  auto& waiting = *reinterpret_cast<PressesWaiting*>(noted);
  if (cookie->type != kGenericEvent || cookie->extension != heard().opcode) return 0;
  if (cookie->evtype == kRawKeyPress) waiting.key = true;
  if (cookie->evtype == kRawButtonPress) waiting.button = true;
  return 0;
}

}  // namespace persons_presses

bool watchPersonsPresses(void (*heard)(unsigned long frame)) {
  static const bool listening = persons_presses::listen();
  if (heard) persons_presses::heard().buttonPressed = heard;
  return listening;
}

unsigned long pressesSoFar() {
  return persons_presses::heard().count;
}

void onEveryPress(void (*heard)()) {
  persons_presses::heard().anyPress = heard;
}

bool lastPressHeard(PressHeard& press) {
  const auto& presses = persons_presses::heard().presses;
  if (presses.empty()) return false;
  const persons_presses::Press& last = presses.back();
  press = {last.key, last.ours, last.frame, last.time};
  return true;
}

PressesWaiting pressesWaiting() {
  static const persons_presses::Calls calls;
  PressesWaiting waiting;
  const XlibCalls* x = xlib();
  if (!x || !calls.complete() || persons_presses::heard().opcode < 0) return waiting;
  void* display = x->display();
  // What the server has sent by now reaches the queue.
  calls.sync(display, 0);
  union {
    persons_presses::EventCookie cookie;
    long pad[24];
  } unused{};
  calls.checkIfEvent(display, &unused, persons_presses::noteWaitingPress, reinterpret_cast<char*>(&waiting));
  return waiting;
}

bool pressedSince(unsigned long mark, unsigned long frame) {
  const auto& presses = persons_presses::heard().presses;
  return std::any_of(presses.begin(), presses.end(), [mark, frame](const persons_presses::Press& press) {
    if (press.mark <= mark) return false;
    return press.key ? !press.ours : !frame || press.frame == frame;
  });
}

}  // namespace quillora
