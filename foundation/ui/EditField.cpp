/*
 * Wraps a native text control and, once a filter is set, handles its keys before the control does.
 * One typed character passes through two handlers: onKeyDown records the text and selection and
 * posts any focus move, then onChar tests the character against that record with filterAccepts.
 * Calling Skip hands the event on to the control; returning without it swallows the key. The
 * record serves one character only, so each key press has to renew it. The display font is
 * independent of this and is sized from the control's own character height.
 */
#include "foundation/ui/EditField.h"

#include <wx/font.h>
#include <wx/textctrl.h>
// The weak reference needs the window class complete first.
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ui/DialogItems.h"
#include "foundation/ui/MessageBeep.h"
#include "foundation/ui/TypedCharacter.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/ui/WindowStyles.h"
#include "foundation/util/WxIds.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kReturn = 13;
constexpr int kBackspace = 8;
// The display font's size when the field's own font can't be measured.
constexpr int kFallbackDisplaySize = 10;

bool isLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

// The code-page byte of a typed character; -1 for characters the code page lacks.
int characterByte(wxChar character) {
  // ASCII needs no conversion, so a typed '?' is already returned here and a '?' coming out of the
  // conversion below stands for a character that could not be converted.
  if (character < 0x80) return static_cast<int>(character);
  const std::string text = fromWxString(wxString(character));
  if (text.size() != 1 || (text[0] == '?' && character != '?')) return -1;
  // Through unsigned char, bytes from 0x80 up come out as 128 to 255 and can't be mistaken for the
  // -1 above.
  return static_cast<unsigned char>(text[0]);
}

// Whether the text holds the character once a key typed over the selection has replaced
// it: only the text around the selection counts.
bool heldBesideSelection(const std::string& text, long start, long end, char character) {
  // The ends may come in either order. With "-12" and the selection 0 to 1, the minus at index 0
  // is about to be replaced, so a new '-' is not counted as a second one.
  const long from = std::min(start, end), to = std::max(start, end);
  for (long i = 0; i < static_cast<long>(text.size()); ++i) {
    if ((i < from || i >= to) && text[static_cast<size_t>(i)] == character) return true;
  }
  return false;
}

}  // namespace

EditField::EditField() = default;

EditField::~EditField() {
  if (wxWindow* w = window(); w && subclassed_) {
    // The handlers were bound to this object; a window that outlives it would otherwise call into
    // a destroyed field.
    w->Unbind(wxEVT_KEY_DOWN, &EditField::onKeyDown, this);
    w->Unbind(wxEVT_CHAR, &EditField::onChar, this);
  }
  commitHandler_ = CommitHandler();
  commitContext_ = nullptr;
  displayFont_.release();
}

bool EditField::create(Dialog* parent, int id, const Rect& rect, const char* caption) {
  return create(parent, id, rect, caption, 0);
}

bool EditField::create(Dialog* parent, int id, const Rect& rect, const char* text, uint32_t extraStyle) {
  wxWindow* parentWindow = nullptr;
  if (!beginCreate(parent, parentWindow)) return false;
  auto* edit = new wxTextCtrl;
  const uint32_t style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | extraStyle;
  if (!edit->Create(parentWindow, toWxId(id), toWxString(text ? text : ""), position(rect), size(rect),
                    textCtrlStyle(style, WS_EX_CLIENTEDGE)))
    return failCreate(edit);
  // Applied after Create because it acts on the finished control.
  if (extraStyle & ES_UPPERCASE) edit->ForceUpper();
  if (!finishCreate(parent, id, edit)) return false;
  return onAttached();
}

bool EditField::onAttached() {
  storeInWindow(true);
  return true;
}

void EditField::setInputFilter(int mode) {
  // Stored before the early return, so a later call changes the mode without binding the handlers
  // a second time. Without a window only the mode is kept and no keys are taken over.
  filterMode_ = mode;
  wxWindow* w = window();
  if (!w || subclassed_) return;
  // The field wants Tab and Enter for itself rather than the dialog's handling.
  w->SetWindowStyleFlag(w->GetWindowStyleFlag() | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER);
  w->Bind(wxEVT_KEY_DOWN, &EditField::onKeyDown, this);
  w->Bind(wxEVT_CHAR, &EditField::onChar, this);
  subclassed_ = true;
}

void EditField::setCommitHandler(CommitHandler handler, void* context) {
  commitHandler_ = handler;
  commitContext_ = context;
}

bool EditField::setDisplayFont(const Font& font) {
  displayFont_.copyFrom(font);
  int size = kFallbackDisplaySize;
  if (wxWindow* w = window()) {
    if (ownCellHeight_ <= 0) ownCellHeight_ = w->GetCharHeight();
    // The program's sizes are 96-dpi pixels, the screen's logical unit.
    size = static_cast<int>(std::trunc(0.5 - ownCellHeight_ * 96.0 / Font::kDotsPerInch));
  }
  displayFont_.setSize(size);
  if (wxWindow* w = window()) {
    // The size may be negative, so its absolute value stands in when the font reports no em size.
    // The next line turns pixels into points: 16 pixels at 96 dots per inch are 12 points.
    const int pixels = displayFont_.pixelsPerEm() > 0 ? displayFont_.pixelsPerEm() : std::abs(size);
    wxFont shown(wxFontInfo(pixels * 72.0 / Font::kDotsPerInch)
                     .FaceName(toWxString(displayFont_.getFaceName()))
                     .Bold(displayFont_.isBold())
                     .Italic(displayFont_.isItalic()));
    // If no usable font results, the control keeps the one it has, while displayFont_ still holds
    // the new description.
    if (shown.IsOk()) {
      w->SetFont(shown);
      w->Refresh();
    }
  }
  return true;
}

bool EditField::filterAccepts(int mode, int c, const char* currentText, long start, long end) {
  std::string text(currentText ? currentText : "");
  if (text.size() > static_cast<size_t>(kFilterTextLength)) text.resize(kFilterTextLength);
  // A character outside the code page (-1) is refused by the modes from kLetters to kIdentifier
  // and let through by any other value.
  if (c < 0) return mode < kLetters || mode > kIdentifier;
  switch (mode) {
    case kLetters:
      return isLetter(c);
    case kSignedInteger:
      return isDigit(c) || (c == '-' && !heldBesideSelection(text, start, end, '-'));
    case kDigits:
      return isDigit(c);
    case kSignedDecimal:
      return isDigit(c) || c == '-' || (c == '.' && !heldBesideSelection(text, start, end, '.'));
    case kUnsignedDecimal:
      return isDigit(c) || (c == '.' && !heldBesideSelection(text, start, end, '.'));
    case kIdentifier:
      // A digit can't come first: it is refused when the caret or the replaced selection starts at
      // 0, so "a" takes a '1' after the letter but not before it.
      if (isDigit(c)) return std::min(start, end) != 0;
      return isLetter(c) || c == '_';
    default:
      return true;
  }
}

void EditField::postNextControl(bool previous) {
  // With a last argument of 0, the one before it is a direction: 1 for the previous control, 0 for
  // the next.
  postWindowMessage(parentWindow(), WM_NEXTDLGCTL, previous ? 1 : 0, 0);
}

void EditField::onKeyDown(wxKeyEvent& event) {
  event.Skip();  // the key goes on to the field in every case
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window())) {
    // Taken in every mode, before the filter check, because onChar relies on it once the control
    // may already have changed its text.
    keyText_ = fromWxString(edit->GetValue());
    edit->GetSelection(&keySelectionStart_, &keySelectionEnd_);
    keyStateValid_ = true;
  }
  if (filterMode_ == kNoFilter) return;
  const int key = event.GetKeyCode();
  if (key == WXK_TAB) {
    postNextControl(event.ShiftDown());
  } else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == kLineFeed) {
    if (commitHandler_) postNextControl(false);
  }
}

void EditField::onChar(wxKeyEvent& event) {
  const wxChar unicode = event.GetUnicodeKey();
  // Arrows, Delete and the like are keys, not characters.
  if (unicode == WXK_NONE) {
    event.Skip();
    return;
  }
  const int c = characterByte(unicode);
  // The focus move was posted on key down; the character itself must not land in the text.
  if (c == kTab) return;
  if (c == kReturn && !acceptsReturn_) return;
  // Backspace only removes text, so no filter has a say in it.
  if (filterMode_ == kNoFilter || c == kBackspace) {
    event.Skip();
    return;
  }
  if (c == kReturn || c == kLineFeed) {
    if (commitHandler_) postNextControl(false);
    event.Skip();
    return;
  }
  // Cleared at once: a further character without its own key down must not be judged by old text,
  // and reads the live control below instead.
  const bool fromKey = keyStateValid_;
  keyStateValid_ = false;
  if (!typesText(event)) {
    event.Skip();
    return;
  }
  auto* edit = dynamic_cast<wxTextCtrl*>(window());
  std::string text = keyText_;
  long start = keySelectionStart_, end = keySelectionEnd_;
  if (edit && !fromKey) {
    text = fromWxString(edit->GetValue());
    edit->GetSelection(&start, &end);
  }
  if (filterAccepts(filterMode_, c, text.c_str(), start, end)) {
    event.Skip();
    return;
  }
  messageBeep();
  // Only needed when the control's text has already changed. Typing a refused 'x' over the
  // selected 5 of "125" leaves "12", which differs from the recorded "125", so the text and the
  // selection 2 to 3 are put back.
  if (edit && fromKey && fromWxString(edit->GetValue()) != text) {
    // Put back the selection the refused character would have replaced, once the
    // toolkit has finished with the key.
    wxWeakRef<wxTextCtrl> field(edit);
    const wxString before = toWxString(text);
    edit->CallAfter([field, before, start, end] {
      if (!field) return;
      // ChangeValue sends no text event, so the owner doesn't see the repair as an edit. The
      // selection is set afterwards, since replacing the text would lose it.
      field->ChangeValue(before);
      field->SetSelection(start, end);
    });
  }
}

}  // namespace quillora
