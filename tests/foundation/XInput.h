#pragma once
// Input through the X server (xdotool's XTEST events), as a person gives it: the server's
// keyboard focus and the toolkit's grabs decide where it goes, so it reaches what GTK
// itself opens (a drop-down list's popup) as well as the program's windows. Each test
// program's shard has an X server of its own, so no other program takes the events.
#include <wx/window.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "GtkInput.h"
#include "UiTestSupport.h"
#include "foundation/util/ChildProcess.h"

namespace quillora::test::x {

// Runs xdotool with the arguments while the program goes on taking its events.
inline bool xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  bool done = false, ok = false;
  std::thread run([&] {
    ok = runProgram(command);
    done = true;
  });
  pumpUntil([&] { return done; });
  run.join();
  return ok;
}

// Whether there is a display and xdotool to give input through it.
inline bool available() {
  return std::getenv("DISPLAY") && runProgram({"xdotool", "version"});
}

// The X window of a shown top-level window, and the X window with the keyboard focus.
inline unsigned long windowOf(wxWindow* window) {
  auto windowOfWidget = gtk::symbol<void* (*)(void*)>("gtk_widget_get_window");
  auto xid = gtk::symbol<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  void* gdkWindow =
      window && window->GetHandle() && windowOfWidget ? windowOfWidget(window->GetHandle()) : nullptr;
  return gdkWindow && xid ? xid(gdkWindow) : 0;
}

inline unsigned long focus() {
  auto display = gtk::symbol<void* (*)()>("gdk_display_get_default");
  auto xDisplay = gtk::symbol<void* (*)(void*)>("gdk_x11_display_get_xdisplay");
  auto inputFocus = gtk::symbol<int (*)(void*, unsigned long*, int*)>("XGetInputFocus");
  unsigned long focused = 0;
  int revert = 0;
  if (display && xDisplay && inputFocus) inputFocus(xDisplay(display()), &focused, &revert);
  return focused;
}

// Keys as xdotool names them ("Escape", "Return", "ctrl+n"), to the window with the focus.
inline bool key(const std::string& keys) {
  return xdotool({"key", keys});
}

// A click of the left button at the screen point, the pointer brought there first.
inline bool clickAt(wxPoint screen) {
  // The server takes the events in order: the click comes where the pointer was moved.
  return xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"});
}

// A click in the middle of the window.
inline bool click(wxWindow* window) {
  if (!window) return false;
  const wxSize size = window->GetSize();
  return clickAt(window->GetScreenPosition() + wxPoint(size.x / 2, size.y / 2));
}

// Whether the drop-down list (a GTK combo box) shows its popup.
inline bool listOpen(wxWindow* list) {
  auto get = gtk::symbol<void (*)(void*, const char*, ...)>("g_object_get");
  int shown = 0;
  if (get && list && list->GetHandle()) get(list->GetHandle(), "popup-shown", &shown, nullptr);
  return shown != 0;
}

// The middle of the row of the list's open popup on the screen: the popup is a menu or,
// when the theme shows lists as lists, a tree view.
inline bool openRowOnScreen(wxWindow* list, int row, wxPoint& screen) {
  using gtk::symbol;
  struct Rectangle {
    int x, y, width, height;
  };
  auto popupAccessible = symbol<void* (*)(void*)>("gtk_combo_box_get_popup_accessible");
  auto accessibleWidget = symbol<void* (*)(void*)>("gtk_accessible_get_widget");
  auto isA = symbol<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
  auto treeViewType = symbol<unsigned long (*)()>("gtk_tree_view_get_type");
  auto menuType = symbol<unsigned long (*)()>("gtk_menu_get_type");
  auto origin = symbol<int (*)(void*, int*, int*)>("gdk_window_get_origin");
  auto windowOf = symbol<void* (*)(void*)>("gtk_widget_get_window");
  if (!popupAccessible || !accessibleWidget || !isA || !treeViewType || !menuType || !origin || !windowOf ||
      !list || !list->GetHandle())
    return false;
  void* accessible = popupAccessible(list->GetHandle());
  void* popup = accessible ? accessibleWidget(accessible) : nullptr;
  if (!popup) return false;
  int x = 0, y = 0;
  if (isA(popup, treeViewType())) {
    auto newPath = symbol<void* (*)(int, ...)>("gtk_tree_path_new_from_indices");
    auto freePath = symbol<void (*)(void*)>("gtk_tree_path_free");
    auto area = symbol<void (*)(void*, void*, void*, Rectangle*)>("gtk_tree_view_get_background_area");
    auto binWindow = symbol<void* (*)(void*)>("gtk_tree_view_get_bin_window");
    auto width = symbol<int (*)(void*)>("gtk_widget_get_allocated_width");
    if (!newPath || !freePath || !area || !binWindow || !width || !binWindow(popup)) return false;
    void* path = newPath(row, -1);
    Rectangle rect{};
    area(popup, path, nullptr, &rect);
    freePath(path);
    origin(binWindow(popup), &x, &y);
    screen = wxPoint(x + width(popup) / 2, y + rect.y + rect.height / 2);
    return rect.height > 0;
  }
  if (isA(popup, menuType())) {
    auto children = symbol<void* (*)(void*)>("gtk_container_get_children");
    auto nth = symbol<void* (*)(void*, unsigned)>("g_list_nth_data");
    auto freeList = symbol<void (*)(void*)>("g_list_free");
    auto allocation = symbol<void (*)(void*, Rectangle*)>("gtk_widget_get_allocation");
    if (!children || !nth || !freeList || !allocation) return false;
    void* items = children(popup);
    void* item = nth(items, static_cast<unsigned>(row));
    freeList(items);
    if (!item || !windowOf(item)) return false;
    Rectangle rect{};
    allocation(item, &rect);
    origin(windowOf(item), &x, &y);
    screen = wxPoint(x + rect.x + rect.width / 2, y + rect.y + rect.height / 2);
    return rect.height > 0;
  }
  return false;
}

// Opens the drop-down list with a click and picks the row with a second click, as a person
// picks a value with the mouse.
inline bool pickListRow(wxWindow* list, int row) {
  wxPoint rowPoint;
  return click(list) && pumpUntil([list] { return listOpen(list); }) &&
         pumpUntil([&] { return openRowOnScreen(list, row, rowPoint); }) && clickAt(rowPoint) &&
         pumpUntil([list] { return !listOpen(list); });
}

}  // namespace quillora::test::x
