#pragma once
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <cstdint>

class wxWindow;

namespace quillora {

struct DialogItemTemplate;

// How template items and controls built in code become toolkit windows, and how their
// clicks, changes and focus changes reach the parent dialog as WM_COMMAND.

// The dialog font at the point size (the family of the desktop's GUI font).
wxFont dialogFont(int pointSize);
// Dialog base units of the font: the average width of the 52 letters as the system
// computes it ((width / 26 + 1) / 2) and the character height.
void fontBaseUnits(const wxFont& font, int& horizontal, int& vertical);
// value * numerator / denominator, rounded half away from zero, as MulDiv does; -1 for
// a zero denominator.
int mulDiv(int value, int numerator, int denominator);

// Builds the window of a template item inside the parent at the pixel rectangle; null
// for a class the layer does not know. The window's id is toWxId(item id).
// startsGroup tells a radio button that it starts a new group.
wxWindow* createItemWindow(wxWindow* parent, const DialogItemTemplate& item, const wxRect& pixels,
                           bool startsGroup);

// Toolkit styles of the edit-field style bits (alignment, read-only, password,
// multi-line, Return wanted, border).
long textCtrlStyle(uint32_t style, uint32_t extendedStyle);

// The parent's first direct child with the id (toWxId of it); null when none.
wxWindow* findDialogItem(wxWindow* parent, int id);

// Makes the item window send its notifications to its parent dialog.
void routeItemEvents(wxWindow* item);

// The closed height of a combo box (the system's, whatever height it was given), and
// the height it was given with its list: what it would cover when open.
int comboClosedHeight(wxWindow* combo);
void setComboDroppedHeight(wxWindow* combo, int height);
int comboDroppedHeight(const wxWindow* combo);

// Marks for the few behaviours that depend on an item's style after creation.
inline constexpr const char* kManualCheckName = "manualCheck";  // BS_CHECKBOX: the owner toggles
inline constexpr const char* kNoPrefixName = "noPrefix";        // SS_NOPREFIX: '&' shown as it is

}  // namespace quillora
