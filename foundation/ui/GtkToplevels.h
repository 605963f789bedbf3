#pragma once

#include <functional>

namespace quillora::gtk_toplevels {

// The first of GTK's windows for which found is true, of the program's top-level kind only
// (menus, pop-ups and tips are no such window) where asked; null when none is, or where
// GTK's functions cannot be found. Windows are asked in GTK's order until one is.
void* firstWindow(const std::function<bool(void*)>& found, bool topLevelKindOnly = true);

}  // namespace quillora::gtk_toplevels
