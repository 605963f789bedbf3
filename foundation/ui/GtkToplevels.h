#pragma once

namespace quillora::gtk_toplevels {

// GLib's list cell, as gtk_window_list_toplevels hands it out.
struct ListCell {
  void* data;
  ListCell* next;
  ListCell* previous;
};

constexpr int kToplevel = 0;  // GTK_WINDOW_TOPLEVEL: menus, pop-ups and tips are no such window

}  // namespace quillora::gtk_toplevels
