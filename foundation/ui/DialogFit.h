#pragma once
#include <wx/gdicmn.h>

class wxWindow;

namespace quillora {

struct Rect;

// Dialogs are designed in dialog units for the system's compact controls; under GTK a
// label, a check box or a drop-down list may need more pixels than its rectangle gives
// it, and then shows its text cut or makes GTK complain that it got less than its
// minimum. These give every item at least the size the toolkit needs for it.

// Remembers the item's rectangle (in its parent's client area) as the one it was
// designed with: every later fit starts from it, so fitting again after more items were
// added gives the same places.
void recordDesignedRect(wxWindow* item, const Rect& rect);

// Places the window's items at least at their needed sizes, keeping their order, rows,
// columns and frames (see GrowLayout), and grows the window to hold them; it never
// shrinks. A page also keeps its fitted size as its smallest, which a tab control holding
// it takes. Items without a designed rectangle are taken as they are now.
void fitItemsToToolkit(wxWindow* window);

// For a window whose size follows its items (a panel built in code), rather than its
// design: places the items as fitItemsToToolkit does, a frame spanning the width with its
// left margin and ending below what it holds, every item raised by the rows scrolled away,
// and leaves the window's size alone. Returns the client size that shows them all, with the
// items' own top and left margin right of and below them (right of them at least the width
// reserved, for a scroll bar), at least the width. Items that need more than the width
// take it from their margins at the sides first, down to the least gap between items. The
// item left out (that scroll bar) keeps its place.
wxSize fitItemsToContent(wxWindow* window, int width, int scrolled, const wxWindow* leftOut,
                         int reserved = 0);
// Moves every item but the one left out up by the rows (down for fewer), as a scroll does;
// the next fit still starts from their designs.
void scrollFittedItems(wxWindow* window, int by, const wxWindow* leftOut);

// Grows a check box or radio button built in code to at least GTK's smallest size, wider
// to the right and taller about its middle, so that it stays in line with its row.
void growToToolkitMinimum(wxWindow* item);

}  // namespace quillora
