#pragma once
// Keyboard and mouse input for one test program's own windows, handed to GTK as the
// events the X server would bring. Unlike input through the X server (the toolkit's
// simulator), it reaches the intended window even while other test programs share the
// virtual display and hold its pointer or keyboard focus. The few GDK and GTK calls are
// looked up in the running process, which the toolkit has already loaded them into;
// the event records below are GDK 3's public layouts.
#include <dlfcn.h>
#include <wx/defs.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace quillora::test::gtk {

struct EventKey {
  int type;
  void* window;
  int8_t sendEvent;
  uint32_t time;
  unsigned state;
  unsigned keyval;
  int length;
  char* string;
  uint16_t hardwareKeycode;
  uint8_t group;
  unsigned isModifier : 1;
};

struct EventFocus {
  int type;
  void* window;
  int8_t sendEvent;
  int16_t in;
};

struct EventButton {
  int type;
  void* window;
  int8_t sendEvent;
  uint32_t time;
  double x;
  double y;
  double* axes;
  unsigned state;
  unsigned button;
  void* device;
  double xRoot;
  double yRoot;
};

enum : int { kKeyPress = 8, kKeyRelease = 9, kFocusChange = 12, kButtonPress = 4, kButtonRelease = 7 };
enum : unsigned { kShiftMask = 1u << 0, kControlMask = 1u << 2, kButton1Mask = 1u << 8 };

template <typename F>
F symbol(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

inline void* toplevelWindow(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  auto windowOf = symbol<void* (*)(void*)>("gtk_widget_get_window");
  return top && top->GetHandle() && windowOf ? windowOf(top->GetHandle()) : nullptr;
}

inline void* keyboardDevice() {
  auto display = symbol<void* (*)()>("gdk_display_get_default");
  auto seat = symbol<void* (*)(void*)>("gdk_display_get_default_seat");
  auto keyboard = symbol<void* (*)(void*)>("gdk_seat_get_keyboard");
  return display && seat && keyboard ? keyboard(seat(display())) : nullptr;
}

inline void* pointerDevice() {
  auto display = symbol<void* (*)()>("gdk_display_get_default");
  auto seat = symbol<void* (*)(void*)>("gdk_display_get_default_seat");
  auto pointer = symbol<void* (*)(void*)>("gdk_seat_get_pointer");
  return display && seat && pointer ? pointer(seat(display())) : nullptr;
}

// Hands the event to GTK and frees it (which lets go of the window reference).
inline void dispatch(void* event) {
  auto doEvent = symbol<void (*)(void*)>("gtk_main_do_event");
  auto freeEvent = symbol<void (*)(void*)>("gdk_event_free");
  if (doEvent) doEvent(event);
  if (freeEvent) freeEvent(event);
}

inline void* newEvent(int type, void* window, void* device) {
  auto create = symbol<void* (*)(int)>("gdk_event_new");
  auto ref = symbol<void* (*)(void*)>("g_object_ref");
  auto setDevice = symbol<void (*)(void*, void*)>("gdk_event_set_device");
  if (!create || !ref || !window) return nullptr;
  void* event = create(type);
  static_cast<EventKey*>(event)->window = ref(window);
  static_cast<EventKey*>(event)->sendEvent = 1;
  if (device && setDevice) setDevice(event, device);
  return event;
}

// The window's top-level window gains the keyboard focus, as when the user activates it.
inline bool focusTopLevel(wxWindow* window) {
  void* event = newEvent(kFocusChange, toplevelWindow(window), keyboardDevice());
  if (!event) return false;
  static_cast<EventFocus*>(event)->in = 1;
  dispatch(event);
  return true;
}

inline unsigned keyvalOf(int key) {
  switch (key) {
    case WXK_TAB:
      return 0xff09;
    case WXK_BACK:
      return 0xff08;
    case WXK_RETURN:
      return 0xff0d;
    case WXK_ESCAPE:
      return 0xff1b;
    case WXK_UP:
      return 0xff52;
    case WXK_DOWN:
      return 0xff54;
    case WXK_PAGEUP:
      return 0xff55;
    case WXK_PAGEDOWN:
      return 0xff56;
    case WXK_HOME:
      return 0xff50;
    case WXK_LEFT:
      return 0xff51;
    case WXK_RIGHT:
      return 0xff53;
    case WXK_END:
      return 0xff57;
    default: {
      auto toKeyval = symbol<unsigned (*)(uint32_t)>("gdk_unicode_to_keyval");
      return toKeyval ? toKeyval(static_cast<uint32_t>(key)) : 0;
    }
  }
}

// One press and release of a key to the focused widget of the window's top level.
// Characters are given as themselves ('B', '#'); Shift is added where the character
// needs it on a US keyboard, or asked for with shift (Shift+Tab); Ctrl when asked for
// (control and 'a' is Ctrl+A).
inline bool pressKey(wxWindow* window, int key, bool shift = false, bool control = false) {
  void* target = toplevelWindow(window);
  if (!target) return false;
  const bool needsShift =
      (key >= 'A' && key <= 'Z') || (key < 128 && key > 0 && std::strchr("~!@#$%^&*()_+{}|:\"<>?", key));
  unsigned keyval = keyvalOf(key);
  if (key == WXK_TAB && shift) keyval = 0xfe20;  // ISO_Left_Tab, what Shift+Tab gives
  const unsigned state =
      ((shift || needsShift) ? unsigned{kShiftMask} : 0u) | (control ? unsigned{kControlMask} : 0u);
  std::string text;
  if (key >= 32 && key < 127) text.assign(1, static_cast<char>(key));
  // With Ctrl a letter comes as its control character, as the X server gives it.
  if (control && ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')))
    text.assign(1, static_cast<char>((key & 0x1F)));
  auto dup = symbol<char* (*)(const char*)>("g_strdup");
  auto keymapDefault = symbol<void* (*)()>("gdk_keymap_get_default");
  struct KeymapKey {
    unsigned keycode;
    int group;
    int level;
  };
  auto entries = symbol<int (*)(void*, unsigned, KeymapKey**, int*)>("gdk_keymap_get_entries_for_keyval");
  auto freeMemory = symbol<void (*)(void*)>("g_free");
  uint16_t hardware = 0;
  if (keymapDefault && entries && freeMemory) {
    KeymapKey* keys = nullptr;
    int count = 0;
    if (entries(keymapDefault(), keyval, &keys, &count) && count > 0)
      hardware = static_cast<uint16_t>(keys[0].keycode);
    freeMemory(keys);
  }
  for (int type : {int{kKeyPress}, int{kKeyRelease}}) {
    void* event = newEvent(type, target, keyboardDevice());
    if (!event) return false;
    auto* key = static_cast<EventKey*>(event);
    key->state = state;
    key->keyval = keyval;
    key->hardwareKeycode = hardware;
    key->length = static_cast<int>(text.size());
    key->string = dup ? dup(text.c_str()) : nullptr;
    dispatch(event);
  }
  return true;
}

// A press and release of the left mouse button at the point of the GDK window (in its
// coordinates), the window's screen position given for the event's root coordinates.
inline bool clickGdkWindow(void* target, wxPoint point, wxPoint screen) {
  if (!target) return false;
  for (int type : {int{kButtonPress}, int{kButtonRelease}}) {
    void* event = newEvent(type, target, pointerDevice());
    if (!event) return false;
    auto* button = static_cast<EventButton*>(event);
    button->button = 1;
    button->x = point.x;
    button->y = point.y;
    button->xRoot = screen.x;
    button->yRoot = screen.y;
    button->state = type == kButtonRelease ? unsigned{kButton1Mask} : 0u;
    dispatch(event);
  }
  return true;
}

// A click at the point of a window that draws itself (a list's rows, a tree), given in the
// coordinates of its drawing area.
inline bool clickAt(wxWindow* window, wxPoint point) {
  return window && clickGdkWindow(window->GTKGetDrawingWindow(), point, window->ClientToScreen(point));
}

// A click in the middle of a button, delivered to the button's input window as the X
// server would.
inline bool clickButton(wxWindow* window) {
  auto buttonType = symbol<unsigned long (*)()>("gtk_button_get_type");
  auto isA = symbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  auto eventWindow = symbol<void* (*)(void*)>("gtk_button_get_event_window");
  if (!window || !window->GetHandle() || !buttonType || !isA || !eventWindow) return false;
  void* widget = window->GetHandle();
  if (!isA(widget, buttonType())) return false;
  const wxPoint middle(window->GetSize().x / 2, window->GetSize().y / 2);
  return clickGdkWindow(eventWindow(widget), middle, window->ClientToScreen(middle));
}

}  // namespace quillora::test::gtk
