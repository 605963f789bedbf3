/*
 * Walks GTK's list of windows and hands them one by one to the caller's test until it accepts one,
 * through functions looked up at run time.
 */
#include "foundation/ui/GtkToplevels.h"

#include "foundation/util/RuntimeSymbol.h"

namespace quillora::gtk_toplevels {

namespace {

// GLib's list cell, as gtk_window_list_toplevels hands it out.
struct ListCell {
  void* data;
  ListCell* next;
  ListCell* previous;
};

constexpr int kToplevel = 0;  // GTK_WINDOW_TOPLEVEL

struct Gtk {
  void* (*listToplevels)() = runtimeSymbol<decltype(listToplevels)>("gtk_window_list_toplevels");
  void (*freeList)(void*) = runtimeSymbol<decltype(freeList)>("g_list_free");
  int (*kindOf)(void*) = runtimeSymbol<decltype(kindOf)>("gtk_window_get_window_type");

  bool complete() const { return listToplevels && freeList && kindOf; }
};

// The lookups run once, at the first call; a function not found then stays null for the whole run.
const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

}  // namespace

void* firstWindow(const std::function<bool(void*)>& found, bool topLevelKindOnly) {
  const Gtk& g = gtk();
  if (!g.complete()) return nullptr;
  void* first = nullptr;
  void* list = g.listToplevels();
  for (auto* cell = static_cast<ListCell*>(list); cell && !first; cell = cell->next) {
    if ((!topLevelKindOnly || g.kindOf(cell->data) == kToplevel) && found(cell->data)) first = cell->data;
  }
  // Frees the list's cells, not the windows: the list holds no reference to them, so found must
  // not destroy one.
  g.freeList(list);
  return first;
}

}  // namespace quillora::gtk_toplevels
