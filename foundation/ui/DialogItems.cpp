/*
 * Turns dialog template items into wxWidgets controls, and turns the events of those controls back
 * into WM_COMMAND messages. createItemWindow picks a builder by window class name, the builder
 * maps the style bits to toolkit styles, and hiding and disabling come last, on whatever window
 * was built. Sending notifications is a separate step: routeItemEvents has to be called for an
 * item, and its handlers then go through sendItemCommand, which gives the dialog the template id
 * again. The two halves share the window's name as a mark, set when a check box is built and read
 * when it is clicked.
 */
#include "foundation/ui/DialogItems.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/ui/DialogTemplate.h"
#include "foundation/ui/MessageBeep.h"
#include "foundation/ui/TypedCharacter.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/ui/WindowObject.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/IconResource.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// Toolkit id of a template id; items the code never addresses get one of their own.
wxWindowID itemWxId(int id) {
  // The unaddressed id may come as IDC_STATIC or in its 16-bit form 0xFFFF, so both are tested;
  // wxID_ANY makes the toolkit generate an id.
  return id == IDC_STATIC || id == 0xFFFF ? wxID_ANY : toWxId(id);
}

// The extended edges win over WS_BORDER: an item with both WS_EX_CLIENTEDGE and WS_BORDER comes
// out sunken. 0 asks for no particular border and leaves the control its default one.
long borderStyle(uint32_t style, uint32_t extendedStyle) {
  if (extendedStyle & WS_EX_CLIENTEDGE) return wxBORDER_SUNKEN;
  if (extendedStyle & WS_EX_STATICEDGE) return wxBORDER_SUNKEN;
  if (style & WS_BORDER) return wxBORDER_SIMPLE;
  return 0;
}

wxWindow* createButtonItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r,
                           bool startsGroup) {
  const wxWindowID id = itemWxId(item.id);
  const wxString text = toWxString(item.text ? item.text : "");
  // The kind is a number in the masked bits, not a set of flags, so it is compared as a whole.
  // Kinds without a case below become ordinary push buttons.
  const uint32_t kind = item.style & BS_TYPEMASK;
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      long style = (item.style & BS_LEFTTEXT) ? wxALIGN_RIGHT : 0;
      if (kind == BS_3STATE || kind == BS_AUTO3STATE) style |= wxCHK_3STATE;
      // Only the automatic kind lets the user's click reach the third state; with BS_3STATE that
      // state has to be set by code.
      if (kind == BS_AUTO3STATE) style |= wxCHK_ALLOW_3RD_STATE_FOR_USER;
      auto* box = new wxCheckBox(parent, id, text, r.GetPosition(), r.GetSize(), style);
      // A plain check box only tells its dialog about the click; the dialog sets it.
      if (kind == BS_CHECKBOX) box->SetName(kManualCheckName);
      return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      // The toolkit groups radio buttons by creation order: one without wxRB_GROUP joins the group
      // begun before it, so the items must be created in the template's order.
      long style = startsGroup ? wxRB_GROUP : 0;
      if (item.style & BS_LEFTTEXT) style |= wxALIGN_RIGHT;
      return new wxRadioButton(parent, id, text, r.GetPosition(), r.GetSize(), style);
    }
    case BS_GROUPBOX:
      return new wxStaticBox(parent, id, text, r.GetPosition(), r.GetSize());
    default: {
      auto* button = new wxButton(parent, id, text, r.GetPosition(), r.GetSize());
      if (kind == BS_DEFPUSHBUTTON) button->SetDefault();
      return button;
    }
  }
}

// Template text "#123" names an icon by id.
int iconIdOf(const char* text) {
  // "#123" gives 123; null, empty text or text without the '#' gives -1. A '#' with no digits
  // after it gives 0, as atoi does.
  if (!text || text[0] != '#') return -1;
  return std::atoi(text + 1);
}

wxWindow* createStaticItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r) {
  const wxWindowID id = itemWxId(item.id);
  const uint32_t kind = item.style & SS_TYPEMASK;
  // SS_SUNKEN is a static control's own bit and wins over the general border bits.
  const long border =
      (item.style & SS_SUNKEN) ? long{wxBORDER_SUNKEN} : borderStyle(item.style, item.extendedStyle);
  switch (kind) {
    case SS_ICON:
    case SS_BITMAP: {
      wxBitmap picture;
      std::unique_ptr<wxIcon> icon;
      // When the icon cannot be loaded the picture stays empty, but the control is still made, so
      // the item keeps its id and its place.
      if (loadIconResource(iconIdOf(item.text), icon) && icon && icon->IsOk()) picture.CopyFromIcon(*icon);
      return new wxStaticBitmap(parent, id, picture, r.GetPosition(), r.GetSize(), border);
    }
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
      auto* panel = new wxPanel(parent, id, r.GetPosition(), r.GetSize(), border);
      panel->SetBackgroundColour(kind == SS_BLACKRECT   ? *wxBLACK
                                 : kind == SS_WHITERECT ? *wxWHITE
                                                        : wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
      return panel;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDFRAME:
      return new wxPanel(parent, id, r.GetPosition(), r.GetSize(),
                         kind == SS_ETCHEDFRAME ? long{wxBORDER_THEME} : long{wxBORDER_SIMPLE});
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
      return new wxStaticLine(parent, id, r.GetPosition(), r.GetSize(),
                              kind == SS_ETCHEDHORZ ? wxLI_HORIZONTAL : wxLI_VERTICAL);
    default: {
      // Without wxST_NO_AUTORESIZE the label would resize itself to each new text and lose the
      // template's rectangle, and centred or right-aligned text would have no width to align in.
      long style = wxST_NO_AUTORESIZE | border;
      if (kind == SS_CENTER) style |= wxALIGN_CENTRE_HORIZONTAL;
      if (kind == SS_RIGHT) style |= wxALIGN_RIGHT;
      if (kind == SS_LEFTNOWORDWRAP) style |= wxST_ELLIPSIZE_END;
      // The label starts empty because its text goes in by one of two ways: SetLabelText shows
      // "A&B" as written, while SetLabel takes the '&' as a mnemonic mark and shows "AB".
      auto* label = new wxStaticText(parent, id, wxString(), r.GetPosition(), r.GetSize(), style);
      const wxString text = toWxString(item.text ? item.text : "");
      if (item.style & SS_NOPREFIX) {
        label->SetName(kNoPrefixName);
        label->SetLabelText(text);
      } else {
        label->SetLabel(text);
      }
      return label;
    }
  }
}

wxWindow* createComboItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r) {
  const wxWindowID id = itemWxId(item.id);
  const long sort = (item.style & CBS_SORT) ? wxCB_SORT : 0;
  wxWindow* combo = nullptr;
  // The kinds CBS_SIMPLE (1), CBS_DROPDOWN (2) and CBS_DROPDOWNLIST (3) share the low two bits. 3
  // holds the bits of the other two, so they must be told apart by equality, not by testing one
  // bit.
  if ((item.style & 3) == CBS_DROPDOWNLIST) {
    combo = new wxChoice(parent, id, r.GetPosition(), wxSize(r.width, -1), 0, nullptr, sort);
  } else {
    const long kind = (item.style & 3) == CBS_SIMPLE ? wxCB_SIMPLE : wxCB_DROPDOWN;
    combo = new wxComboBox(parent, id, toWxString(item.text ? item.text : ""), r.GetPosition(),
                           wxSize(r.width, -1), 0, nullptr, kind | sort);
  }
  // The template's height is the room of the open list; the closed box keeps its own.
  setComboDroppedHeight(combo, r.height);
  // With a template height of 100 and a best height of 30, the box becomes 30 high while 100 is
  // what was recorded as its dropped height.
  combo->SetSize(r.width, comboClosedHeight(combo));
  return combo;
}

wxWindow* createListBoxItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r) {
  // With neither selection bit set, the toolkit's default of a single selected row applies.
  long style = borderStyle(item.style, item.extendedStyle);
  if (item.style & LBS_SORT) style |= wxLB_SORT;
  if (item.style & LBS_MULTIPLESEL) style |= wxLB_MULTIPLE;
  if (item.style & LBS_EXTENDEDSEL) style |= wxLB_EXTENDED;
  return new wxListBox(parent, itemWxId(item.id), r.GetPosition(), r.GetSize(), 0, nullptr, style);
}

// List-view and tree-view style bits that have a toolkit counterpart.
constexpr uint32_t kListViewReport = 0x0001;
constexpr uint32_t kListViewSmallIcon = 0x0002;
// The views are numbers in the low two bits: 3 is the list view, not report and small icon
// together. Flags of their own start at 0x0004.
constexpr uint32_t kListViewList = 0x0003;
constexpr uint32_t kListViewSingleSelection = 0x0004;
constexpr uint32_t kListViewNoColumnHeader = 0x4000;
// The tree bits belong to another window class and reuse values from above: 0x0001 means report
// view there and buttons here.
constexpr uint32_t kTreeHasButtons = 0x0001;
constexpr uint32_t kTreeHasLines = 0x0002;
constexpr uint32_t kTreeLinesAtRoot = 0x0004;
constexpr uint32_t kTreeEditLabels = 0x0008;

wxWindow* createListViewItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r) {
  long style = borderStyle(item.style, item.extendedStyle);
  // Value 0, the icon view, has no constant and falls to the default.
  switch (item.style & 3) {
    case kListViewReport:
      style |= wxLC_REPORT;
      break;
    case kListViewSmallIcon:
      style |= wxLC_SMALL_ICON;
      break;
    case kListViewList:
      style |= wxLC_LIST;
      break;
    default:
      style |= wxLC_ICON;
  }
  if (item.style & kListViewSingleSelection) style |= wxLC_SINGLE_SEL;
  if (item.style & kListViewNoColumnHeader) style |= wxLC_NO_HEADER;
  return new wxListCtrl(parent, itemWxId(item.id), r.GetPosition(), r.GetSize(), style);
}

wxWindow* createTreeViewItem(wxWindow* parent, const DialogItemTemplate& item, const wxRect& r) {
  // The system's trees have no single root: the toolkit's root stays hidden.
  long style = wxTR_HIDE_ROOT | wxTR_SINGLE | borderStyle(item.style, item.extendedStyle);
  style |= (item.style & kTreeHasButtons) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS;
  // The template asks for lines while the toolkit has to be told to leave them out, so here it is
  // the missing bit that adds a flag.
  if (!(item.style & kTreeHasLines)) style |= wxTR_NO_LINES;
  if (item.style & kTreeLinesAtRoot) style |= wxTR_LINES_AT_ROOT;
  if (item.style & kTreeEditLabels) style |= wxTR_EDIT_LABELS;
  return new wxTreeCtrl(parent, itemWxId(item.id), r.GetPosition(), r.GetSize(), style);
}

// Digits and keys that typesText does not count as text, such as those that move the caret, are
// skipped on to the control. Other characters end here with a beep: without Skip the control does
// not insert them.
void refuseNonDigits(wxKeyEvent& event) {
  const wxChar character = event.GetUnicodeKey();
  if (!typesText(event) || (character >= '0' && character <= '9')) {
    event.Skip();
    return;
  }
  messageBeep();
}

}  // namespace

wxFont dialogFont(int pointSize) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // A point size of zero or less falls back to 8, the default of DialogTemplate.
  font.SetPointSize(pointSize > 0 ? pointSize : 8);
  return font;
}

void fontBaseUnits(const wxFont& font, int& horizontal, int& vertical) {
  wxBitmap bitmap(1, 1);
  // A memory DC can measure only with a bitmap selected into it; one pixel is enough, as nothing
  // is drawn.
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  wxCoord width = 0, height = 0;
  dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height);
  // Dividing by 26 gives twice the average width of the 52 letters, and adding 1 before halving
  // rounds it: a width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
  horizontal = (width / 26 + 1) / 2;
  vertical = dc.GetCharHeight();
  // Callers may divide by the units, so a measurement that yields nothing is replaced by usable
  // values.
  if (horizontal <= 0) horizontal = 6;
  if (vertical <= 0) vertical = 13;
}

int mulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // The product of two ints can exceed an int, so it is formed in 64 bits. Rounding then works on
  // magnitudes and the sign is put back last: for -7 * 1 / 2, half is 1, (7 + 1) / 2 is 4 and the
  // result is -4.
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

long textCtrlStyle(uint32_t style, uint32_t extendedStyle) {
  long result = 0;
  if (style & ES_CENTER) result |= wxTE_CENTER;
  // ES_CENTER wins when both alignment bits are set, so the toolkit gets one alignment.
  if ((style & ES_RIGHT) && !(style & ES_CENTER)) result |= wxTE_RIGHT;
  if (style & ES_MULTILINE) result |= wxTE_MULTILINE;
  if (style & ES_READONLY) result |= wxTE_READONLY;
  if (style & ES_PASSWORD) result |= wxTE_PASSWORD;
  if (style & ES_WANTRETURN) result |= wxTE_PROCESS_ENTER;
  const long border = borderStyle(style, extendedStyle);
  // A text control given no border style draws the toolkit's default border, so a field without
  // border bits has to ask for none.
  result |= border ? border : long{wxBORDER_NONE};
  return result;
}

wxWindow* createItemWindow(wxWindow* parent, const DialogItemTemplate& item, const wxRect& pixels,
                           bool startsGroup) {
  if (!parent || !item.className) return nullptr;
  // Window class names ignore case, so "BUTTON" and "Button" must both match; the names compared
  // below have to be in lower case.
  const wxString className = wxString::FromAscii(item.className).Lower();
  const wxWindowID id = itemWxId(item.id);
  wxWindow* window = nullptr;
  if (className == "button") {
    window = createButtonItem(parent, item, pixels, startsGroup);
  } else if (className == "edit") {
    auto* edit = new wxTextCtrl(parent, id, toWxString(item.text ? item.text : ""), pixels.GetPosition(),
                                pixels.GetSize(), textCtrlStyle(item.style, item.extendedStyle));
    if (item.style & ES_UPPERCASE) edit->ForceUpper();
    if (item.style & ES_NUMBER) edit->Bind(wxEVT_CHAR, &refuseNonDigits);
    window = edit;
  } else if (className == "static") {
    window = createStaticItem(parent, item, pixels);
  } else if (className == "combobox") {
    window = createComboItem(parent, item, pixels);
  } else if (className == "listbox") {
    window = createListBoxItem(parent, item, pixels);
  } else if (className == "scrollbar") {
    window = new wxScrollBar(parent, id, pixels.GetPosition(), pixels.GetSize(),
                             (item.style & SBS_VERT) ? long{wxSB_VERTICAL} : long{wxSB_HORIZONTAL});
  } else if (className == "msctls_progress32") {
    // The range of 100 matches the default range of the system's progress bar.
    window = new wxGauge(parent, id, 100, pixels.GetPosition(), pixels.GetSize());
  } else if (className == "syslistview32") {
    window = createListViewItem(parent, item, pixels);
  } else if (className == "systreeview32") {
    window = createTreeViewItem(parent, item, pixels);
  } else if (className == "systabcontrol32") {
    window = new wxNotebook(parent, id, pixels.GetPosition(), pixels.GetSize());
  }
  if (!window) return nullptr;
  // The toolkit creates child windows shown and enabled, so a missing WS_VISIBLE and a present
  // WS_DISABLED are applied afterwards.
  if (!(item.style & WS_VISIBLE)) window->Hide();
  if (item.style & WS_DISABLED) window->Disable();
  return window;
}

namespace {

// The dialog gets the template id through fromWxId, the notification code beside it in wParam and
// the control's window in lParam. The event belongs to the calling handler and must not be kept
// after the message returns.
void sendItemCommand(wxWindow* item, int code, wxEvent* event) {
  wxWindow* parent = item->GetParent();
  // A window whose control let it go is on its way out and speaks no more.
  if (!parent || item->GetId() == wxID_ANY) return;
  WindowMessage message;
  message.window = parent;
  message.message = WM_COMMAND;
  message.wParam = makeWParam(static_cast<unsigned>(fromWxId(item->GetId())), static_cast<unsigned>(code));
  message.lParam = reinterpret_cast<intptr_t>(item);
  message.event = event;
  sendWindowMessage(message);
}

bool isEditLike(wxWindow* item) {
  return dynamic_cast<wxTextCtrl*>(item) != nullptr;
}
bool isCombo(wxWindow* item) {
  return dynamic_cast<wxComboBox*>(item) != nullptr || dynamic_cast<wxChoice*>(item) != nullptr;
}

}  // namespace

// Every handler is bound whatever the item's class, since a control simply does not raise the
// events of other kinds. The handlers hold the bare item pointer, which works because they are
// bound to the item itself. Calling this twice for one item would send each notification twice.
void routeItemEvents(wxWindow* item) {
  if (!item) return;
  auto click = [item](wxCommandEvent& event) { sendItemCommand(item, BN_CLICKED, &event); };
  item->Bind(wxEVT_BUTTON, click);
  item->Bind(wxEVT_RADIOBUTTON, click);
  item->Bind(wxEVT_CHECKBOX, [item](wxCommandEvent& event) {
    if (item->GetName() == kManualCheckName) {
      // Undo the toolkit's toggle: the dialog decides the state.
      auto* box = static_cast<wxCheckBox*>(item);
      // The toolkit has already toggled the box when the event arrives, so negating the value
      // restores the old state. SetValue raises no check box event, so this handler is not entered
      // again.
      box->SetValue(!box->GetValue());
    }
    sendItemCommand(item, BN_CLICKED, &event);
  });
  item->Bind(wxEVT_TEXT, [item](wxCommandEvent& event) {
    if (auto* combo = dynamic_cast<wxComboBox*>(item)) {
      // Picking a row changes the text too; only typing is an edit change.
      const int selection = combo->GetSelection();
      // Text equal to the selected row counts as picked, and CBN_SELCHANGE reports that. With
      // "Bold" selected, the text "Bol" differs and is sent as an edit change.
      if (selection != wxNOT_FOUND && combo->GetString(selection) == combo->GetValue()) return;
      sendItemCommand(item, CBN_EDITCHANGE, &event);
      return;
    }
    sendItemCommand(item, EN_CHANGE, &event);
  });
  // A wxChoice raises wxEVT_CHOICE and a wxComboBox wxEVT_COMBOBOX; both become CBN_SELCHANGE, so
  // the dialog need not know which one was built.
  item->Bind(wxEVT_CHOICE, [item](wxCommandEvent& event) { sendItemCommand(item, CBN_SELCHANGE, &event); });
  item->Bind(wxEVT_COMBOBOX, [item](wxCommandEvent& event) { sendItemCommand(item, CBN_SELCHANGE, &event); });
  item->Bind(wxEVT_COMBOBOX_DROPDOWN,
             [item](wxCommandEvent& event) { sendItemCommand(item, CBN_DROPDOWN, &event); });
  item->Bind(wxEVT_COMBOBOX_CLOSEUP,
             [item](wxCommandEvent& event) { sendItemCommand(item, CBN_CLOSEUP, &event); });
  item->Bind(wxEVT_LISTBOX, [item](wxCommandEvent& event) { sendItemCommand(item, LBN_SELCHANGE, &event); });
  item->Bind(wxEVT_LISTBOX_DCLICK,
             [item](wxCommandEvent& event) { sendItemCommand(item, LBN_DBLCLK, &event); });
  item->Bind(wxEVT_SET_FOCUS, [item](wxFocusEvent& event) {
    // The toolkit needs focus events for its own work, such as the caret, so they are passed on as
    // well as reported.
    event.Skip();
    if (isEditLike(item))
      sendItemCommand(item, EN_SETFOCUS, &event);
    else if (isCombo(item))
      sendItemCommand(item, CBN_SETFOCUS, &event);
  });
  item->Bind(wxEVT_KILL_FOCUS, [item](wxFocusEvent& event) {
    event.Skip();
    if (isEditLike(item))
      sendItemCommand(item, EN_KILLFOCUS, &event);
    else if (isCombo(item))
      sendItemCommand(item, CBN_KILLFOCUS, &event);
  });
}

wxWindow* findDialogItem(wxWindow* parent, int id) {
  if (!parent) return nullptr;
  const wxWindowID wxId = toWxId(id);
  for (wxWindow* child : parent->GetChildren()) {
    // The toolkit also lists owned dialogs among a window's children, so a top-level window with
    // the same id must not be taken for an item.
    if (child->GetId() == wxId && !child->IsTopLevel()) return child;
  }
  return nullptr;
}

int comboClosedHeight(wxWindow* combo) {
  if (!combo) return 0;
  const int best = combo->GetBestSize().GetHeight();
  // A best height that is not positive falls back to 20, so that the box does not collapse; a null
  // combo gives 0.
  return best > 0 ? best : 20;
}

void setComboDroppedHeight(wxWindow* combo, int height) {
  setWindowDroppedHeight(combo, height);
}

int comboDroppedHeight(const wxWindow* combo) {
  return windowDroppedHeight(combo);
}

}  // namespace quillora
