#include "foundation/ui/DialogFit.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <vector>

#include "foundation/ui/DialogItems.h"
#include "foundation/ui/GrowLayout.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/Rect.h"
#include "foundation/ui/WindowObject.h"

namespace quillora {

namespace {

// Items that show their whole text at their natural size: the size they need.
bool showsWholeText(const wxWindow* item) {
  return dynamic_cast<const wxButton*>(item) || dynamic_cast<const wxCheckBox*>(item) ||
         dynamic_cast<const wxRadioButton*>(item) || dynamic_cast<const wxChoice*>(item) ||
         dynamic_cast<const wxComboBox*>(item) || dynamic_cast<const wxStaticBitmap*>(item);
}

// A label needs its text on one line and a space after it, so that the field beside it
// does not touch the text. Labels designed for more lines wrap, and labels that end in
// an ellipsis (paths) shorten their text by design: both need only their height.
wxSize labelNeed(wxStaticText* label, const Rect& designed, const wxSize& natural) {
  const bool shortens = label->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
  const bool wraps = designed.height() >= 2 * label->GetCharHeight() || label->GetLabel().Contains("\n");
  if (shortens || wraps) return wxSize(0, natural.y);
  return wxSize(natural.x + label->GetTextExtent(" ").x, natural.y);
}

// What a tab control needs to show its largest page at the page's smallest size.
wxSize tabsNeed(wxBookCtrlBase* tabs) {
  wxSize largest;
  for (size_t i = 0; i < tabs->GetPageCount(); ++i) largest.IncTo(tabs->GetPage(i)->GetMinSize());
  if (largest.x <= 0 || largest.y <= 0) return wxSize();
  return tabs->CalcSizeFromPage(largest);
}

// A list with no row chosen yet shows an empty box, which is lower than one showing a
// row: it is measured with a row chosen for the moment.
bool choicePreferredSize(wxChoice* choice, wxSize& minimum, wxSize& natural) {
  if (choice->GetSelection() != wxNOT_FOUND) return widgetPreferredSize(choice, minimum, natural);
  const int row = choice->Append("Xg");
  choice->SetSelection(row);
  const bool measured = widgetPreferredSize(choice, minimum, natural);
  choice->Delete(static_cast<unsigned>(row));
  choice->SetSelection(wxNOT_FOUND);
  return measured;
}

wxSize neededSize(wxWindow* item, const Rect& designed) {
  wxSize minimum, natural;
  auto* choice = dynamic_cast<wxChoice*>(item);
  if (!(choice ? choicePreferredSize(choice, minimum, natural) : widgetPreferredSize(item, minimum, natural)))
    return wxSize();
  wxSize need = minimum;
  if (auto* label = dynamic_cast<wxStaticText*>(item)) {
    need.IncTo(labelNeed(label, designed, natural));
  } else if (showsWholeText(item)) {
    need.IncTo(natural);
  } else if (dynamic_cast<wxStaticBox*>(item)) {
    need.IncTo(wxSize(natural.x, 0));  // the frame's title
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(item); edit && !edit->IsMultiLine()) {
    need.IncTo(wxSize(0, natural.y));  // the text's height; the width scrolls
  } else if (auto* tabs = dynamic_cast<wxBookCtrlBase*>(item)) {
    need.IncTo(tabsNeed(tabs));
  }
  return need;
}

Rect currentRect(const wxWindow* item) {
  const wxRect r = item->GetRect();
  return Rect{r.x, r.y, r.x + r.width, r.y + r.height};
}

Rect clientRect(const wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return Rect{0, 0, size.x, size.y};
}

bool sameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle the fit starts from: the designed one, unless the window's own code has
// placed the item (or sized the window) since the last fit; its place is then the design.
Rect designedRect(wxWindow* window, const Rect& now) {
  Rect designed, fitted;
  if (!windowDesignedRect(window, designed) || (windowFittedRect(window, fitted) && !sameRect(fitted, now))) {
    designed = now;
    setWindowDesignedRect(window, designed);
  }
  return designed;
}

// A window's items with their designed rectangles and the sizes the toolkit needs for them.
struct FitItems {
  std::vector<wxWindow*> windows;
  std::vector<Rect> designed, needed;
};

FitItems itemsToFit(wxWindow* window, const wxWindow* leftOut) {
  FitItems items;
  for (wxWindow* child : window->GetChildren()) {
    // A control's window on its way out has given up its id.
    if (child->IsTopLevel() || child->GetId() == wxID_ANY || child == leftOut) continue;
    const Rect rect = designedRect(child, currentRect(child));
    if (rect.width() <= 0 && rect.height() <= 0) continue;
    const wxSize need = neededSize(child, rect);
    items.windows.push_back(child);
    items.designed.push_back(rect);
    items.needed.push_back(Rect{0, 0, need.x, need.y});
  }
  return items;
}

// Two dialog units apart at least, as the system's layout guidelines space controls.
GrowLayoutGaps leastGaps(const wxWindow* window) {
  int baseX = 0, baseY = 0;
  fontBaseUnits(window->GetFont(), baseX, baseY);
  return GrowLayoutGaps{mulDiv(2, baseX, 4), mulDiv(2, baseY, 8)};
}

GrowLayout layOut(wxWindow* window, const FitItems& items, int clientWidth, int clientHeight) {
  return growLayout(items.designed, items.needed, clientWidth, clientHeight, leastGaps(window));
}

// Puts the items at their laid-out places, raised by the rows scrolled away.
void placeItems(const FitItems& items, const GrowLayout& layout, int scrolled) {
  for (size_t i = 0; i < items.windows.size(); ++i) {
    const Rect& r = layout.items[i];
    const Rect shown{r.left, r.top - scrolled, r.right, r.bottom - scrolled};
    if (!sameRect(currentRect(items.windows[i]), shown))
      items.windows[i]->SetSize(shown.left, shown.top, shown.width(), shown.height());
    setWindowFittedRect(items.windows[i], shown);
  }
}

}  // namespace

void recordDesignedRect(wxWindow* item, const Rect& rect) {
  setWindowDesignedRect(item, rect);
}

void fitItemsToToolkit(wxWindow* window) {
  if (!window) return;
  const Rect client = designedRect(window, clientRect(window));
  const FitItems items = itemsToFit(window, nullptr);
  const GrowLayout layout = layOut(window, items, client.width(), client.height());
  placeItems(items, layout, 0);
  const wxSize fitted(layout.clientWidth, layout.clientHeight);
  wxSize now = window->GetClientSize();
  now.IncTo(fitted);
  if (window->IsTopLevel()) {
    if (now != window->GetClientSize()) window->SetClientSize(now);
  } else {
    window->SetMinSize(fitted);
    if (now != window->GetSize()) window->SetSize(now);
  }
  setWindowFittedRect(window, clientRect(window));
}

wxSize fitItemsToContent(wxWindow* window, int width, int scrolled, const wxWindow* leftOut, int reserved) {
  if (!window) return wxSize();
  const FitItems items = itemsToFit(window, leftOut);
  // The items' own margin at the top and left stands below and right of them too.
  int margin = -1;
  for (const Rect& rect : items.designed)
    margin = margin < 0 ? std::min(rect.left, rect.top) : std::min({margin, rect.left, rect.top});
  margin = std::max(margin, 0);
  // The items laid out moved left by the shift, their margins at the sides narrower by as
  // much, and the client width that shows them.
  GrowLayout layout;
  const auto layOutShifted = [&](int shift) {
    FitItems shifted = items;
    for (Rect& rect : shifted.designed) {
      rect.left -= shift;
      rect.right -= shift;
    }
    // A frame spans the width with the margin at its left (or the width reserved, where
    // that is more) and ends below what it holds, as far below as its first item stands
    // right of its left edge: the effect's code sizes it after the window it was made in,
    // which is this window's size of the moment.
    for (size_t i = 0; i < shifted.windows.size(); ++i) {
      if (!dynamic_cast<wxStaticBox*>(shifted.windows[i])) continue;
      Rect& box = shifted.designed[i];
      box.right = std::max(box.left + 1, width - std::max(box.left, reserved));
      int bottom = -1, inset = 0;
      for (size_t j = 0; j < shifted.windows.size(); ++j) {
        const Rect& item = shifted.designed[j];
        if (j == i || item.top <= box.top || item.left < box.left || item.left >= box.right) continue;
        if (item.bottom > bottom) inset = item.left - box.left;
        bottom = std::max(bottom, item.bottom);
      }
      box.bottom = bottom < 0 ? box.top + 2 * inset : bottom + inset;
    }
    int right = 0, bottom = 0;
    for (const Rect& rect : shifted.designed) {
      right = std::max(right, rect.right);
      bottom = std::max(bottom, rect.bottom);
    }
    layout = layOut(window, shifted, std::max(width, right + std::max(margin - shift, reserved)),
                    shifted.designed.empty() ? 0 : bottom + margin);
    int placedRight = 0;
    for (const Rect& rect : layout.items) placedRight = std::max(placedRight, rect.right);
    return std::max(layout.clientWidth, placedRight + reserved);
  };
  // Items that need more than the width (a scroll bar wider than their right margin, a
  // larger font) take it from their margins at the sides, down to the least gap between
  // items, before the window needs more width.
  int clientWidth = layOutShifted(0);
  for (int shift = 1; clientWidth > width && shift <= margin - leastGaps(window).horizontal; ++shift)
    clientWidth = layOutShifted(shift);
  placeItems(items, layout, scrolled);
  return wxSize(clientWidth, layout.clientHeight);
}

void scrollFittedItems(wxWindow* window, int by, const wxWindow* leftOut) {
  if (!window || by == 0) return;
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || child == leftOut) continue;
    const Rect now = currentRect(child);
    const Rect shown{now.left, now.top - by, now.right, now.bottom - by};
    child->Move(shown.left, shown.top);
    // Still where the fit put it: the next fit starts from its design.
    Rect fitted;
    if (windowFittedRect(child, fitted) && sameRect(fitted, now)) setWindowFittedRect(child, shown);
  }
}

void growToToolkitMinimum(wxWindow* item) {
  wxSize minimum, natural;
  if (!item || !widgetPreferredSize(item, minimum, natural)) return;
  const wxRect r = item->GetRect();
  if (minimum.x <= r.width && minimum.y <= r.height) return;
  const int height = std::max(r.height, minimum.y);
  const int top = std::max(0, r.y - (height - r.height) / 2);
  item->SetSize(r.x, top, std::max(r.width, minimum.x), height);
}

}  // namespace quillora
