/*
 * Gives dialog controls a common life cycle, geometry and text access over a toolkit window. A
 * derived create calls beginCreate, makes its window, then ends in finishCreate or failCreate;
 * attach instead adopts an item the dialog already has. Only finishCreate sets ownsWindow_, and
 * that flag decides whether destroy and the destructor remove the window. Text passes through two
 * helpers that pick the right toolkit call for the kind of window, and the number functions build
 * on setText and getText.
 */
#include "foundation/ui/Control.h"

#include <locale.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/ui/Dialog.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/ui/WindowObject.h"
#include "foundation/util/Conversions.h"
#include "foundation/util/WxText.h"

namespace quillora {

namespace {

// What getInt and getDouble read of the text.
constexpr int kNumberTextSize = 256;
// First size of the buffer that formatted texts are written into.
constexpr size_t kFormatBufferSize = 256;

// A label named kNoPrefixName holds its ampersands escaped: "A & B" is stored as "A && B", and
// GetLabelText turns it back. Other labels are returned raw, mnemonic marks included.
wxString windowText(const wxWindow* window) {
  if (auto* edit = dynamic_cast<const wxTextCtrl*>(window)) return edit->GetValue();
  if (auto* combo = dynamic_cast<const wxComboBox*>(window)) return combo->GetValue();
  if (auto* choice = dynamic_cast<const wxChoice*>(window)) return choice->GetStringSelection();
  if (auto* label = dynamic_cast<const wxStaticText*>(window); label && label->GetName() == kNoPrefixName)
    return label->GetLabelText();
  return window->GetLabel();
}

bool setWindowText(wxWindow* window, const wxString& text) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
    // Setting the text of an edit field tells its dialog, as typing does.
    edit->SetValue(text);
    return true;
  }
  if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
    // ChangeValue sends no text event, so a combo box stays silent where an edit field reports the
    // change.
    combo->ChangeValue(text);
    return true;
  }
  // A pick-only list has no text of its own to set.
  if (dynamic_cast<wxChoice*>(window)) return false;
  if (auto* label = dynamic_cast<wxStaticText*>(window); label && label->GetName() == kNoPrefixName) {
    label->SetLabelText(text);
    return true;
  }
  window->SetLabel(text);
  return true;
}

// Each descendant is disabled in its own right, so enabling the top window later does not bring
// the children back.
void disableTree(wxWindow* window) {
  window->Disable();
  for (wxWindow* child : window->GetChildren()) disableTree(child);
}

// Doubles the buffer until text and terminator fit: 700 characters take passes at 256, 512 and
// 1024 bytes. A formatting error returns false and leaves out unchanged.
bool formatInto(std::string& out, const char* format, va_list arguments) {
  std::vector<char> buffer(kFormatBufferSize);
  for (;;) {
    va_list copy;
    // vsnprintf uses up the list it is given, so each pass needs a fresh copy.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
    va_end(copy);
    if (length < 0) return false;
    if (static_cast<size_t>(length) < buffer.size()) {
      out.assign(buffer.data(), static_cast<size_t>(length));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

Control::Control() = default;

// The back pointer is cleared only while it still names this control; another object may have
// registered for the same window since.
Control::~Control() {
  if (wxWindow* w = window(); w && windowControl(w) == this) setWindowControl(w, nullptr);
  if (ownsWindow_) destroy();
}

bool Control::createFromStringId(Dialog*, int, const Rect&, uint32_t) {
  return !window();
}

bool Control::create(Dialog*, int, const Rect&, const char*) {
  return !window();
}

// When no item has the id, the fields keep their earlier values. Ownership is not taken, so an
// attached window outlives this object.
bool Control::attach(int id, wxWindow* parentWindow, int userValue) {
  wxWindow* item = findDialogItem(parentWindow, id);
  if (!item) return false;
  window_ = item;
  parentWindow_ = parentWindow;
  id_ = id;
  userValue_ = userValue;
  return onAttached();
}

// Leaves an attached window alone and still returns true. The flag and window_ are cleared first,
// which makes a repeated call harmless.
bool Control::destroy() {
  if (!ownsWindow_) return true;
  ownsWindow_ = false;
  wxWindow* w = window();
  window_ = nullptr;
  if (!w) return true;
  if (windowControl(w) == this) setWindowControl(w, nullptr);
  // The window may be in the middle of one of its own events (a list whose selection
  // replaces the panel it sits in): it leaves the dialog now and is freed once the
  // event is over.
  w->Hide();
  // Without its old id, the dying window can't be mistaken for a replacement created under the
  // same id before the deferred delete runs.
  w->SetId(wxID_ANY);
  if (wxTheApp) {
    // The parent may delete the window before the callback runs; the weak reference is then null
    // and nothing is deleted twice.
    wxWeakRef<wxWindow> doomed(w);
    wxTheApp->CallAfter([doomed] {
      if (doomed) delete doomed.get();
    });
  } else {
    delete w;
  }
  return true;
}

bool Control::onAttached() {
  return true;
}

// Right and bottom are exclusive: x 10 with width 50 gives right 60. Without a window the
// rectangle is all zeros.
void Control::getWindowRect(Rect& rect) const {
  rect = Rect{};
  if (!window()) return;
  const wxRect r = screenRect(window());
  rect = Rect{r.x, r.y, r.x + r.width, r.y + r.height};
}

void Control::getPosition(int& x, int& y) const {
  x = y = 0;
  if (!window()) return;
  const wxPoint p = window()->GetPosition();
  x = p.x;
  y = p.y;
}

bool Control::setPosition(int x, int y) {
  if (!window()) return false;
  // With this flag the toolkit reads -1 as "keep this coordinate", not as a position.
  window()->Move(x, y, wxSIZE_USE_EXISTING);
  return true;
}

int Control::getX() const {
  int x = 0, y = 0;
  getPosition(x, y);
  return x;
}

bool Control::setX(int x) {
  return setPosition(x, getY());
}

int Control::getY() const {
  int x = 0, y = 0;
  getPosition(x, y);
  return y;
}

bool Control::setY(int y) {
  return setPosition(getX(), y);
}

// Reports the client area, without borders, and returns true even when there is no window and both
// values are 0.
bool Control::getSize(int& width, int& height) const {
  width = height = 0;
  if (window()) window()->GetClientSize(&width, &height);
  return true;
}

bool Control::setSize(int width, int height) {
  if (!window()) return false;
  window()->SetSize(width, height);
  return true;
}

int Control::getWidth() const {
  int width = 0, height = 0;
  getSize(width, height);
  return width;
}

bool Control::setWidth(int width) {
  return setSize(width, getHeight());
}

int Control::getHeight() const {
  int width = 0, height = 0;
  getSize(width, height);
  return height;
}

bool Control::setHeight(int height) {
  return setSize(getWidth(), height);
}

bool Control::update() {
  if (window()) window()->Update();
  return true;
}

void Control::enable(bool enabled) {
  if (window()) window()->Enable(enabled);
}

void Control::disableAll() {
  if (window()) disableTree(window());
}

// The result is the earlier visibility, not success: showing a hidden window returns false, as
// does having no window.
bool Control::show(bool shown) {
  wxWindow* w = window();
  if (!w) return false;
  const bool wasVisible = w->IsShown();
  w->Show(shown);
  return wasVisible;
}

bool Control::hide() {
  return show(false);
}

int Control::defaultHeight() const {
  return 16;
}
int Control::horizontalGap() const {
  return 8;
}
int Control::verticalGap() const {
  return 8;
}

// Null is refused, while an empty string clears the text.
bool Control::setText(const char* text, bool update) {
  wxWindow* w = window();
  if (!w || !text) return false;
  if (!setWindowText(w, toWxString(text))) return false;
  if (update) w->Update();
  return true;
}

// Cuts the text to size - 1 bytes and always terminates it: "quillora" into 5 bytes gives "quil"
// and returns 4.
int Control::getText(char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!window()) return 0;
  const std::string text = fromWxString(windowText(window()));
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

bool Control::setUtf8Text(std::string_view text, bool update) {
  wxWindow* w = window();
  if (!w) return false;
  if (!setWindowText(w, utf8ToWxString(text))) return false;
  if (update) w->Update();
  return true;
}

std::string Control::getUtf8Text() const {
  return window() ? wxStringToUtf8(windowText(window())) : std::string();
}

// Counts bytes of the same conversion getText copies, so a buffer for the whole text needs one
// more for the terminator.
int Control::getTextLength() const {
  if (!window()) return 0;
  return static_cast<int>(fromWxString(windowText(window())).size());
}

bool Control::clearText(bool update) {
  return setText("", update);
}

bool Control::setInt(int value, bool update) {
  return setText(formatInt(value).c_str(), update);
}

// getText terminates the buffer even without a window, so parsing always gets a valid string; an
// empty text leaves nothing to read but the initial 0.
int Control::getInt() const {
  char text[kNumberTextSize];
  getText(text, sizeof text);
  int32_t value = 0;
  parseInt(text, value);
  return value;
}

double Control::getDouble() const {
  char text[kNumberTextSize];
  getText(text, sizeof text);
  double value = 0;
  parseDouble(text, value);
  return value;
}

bool Control::setTextFormatted(bool update, const char* format, ...) {
  if (!format) return false;
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  const bool formatted = formatInto(text, format, arguments);
  va_end(arguments);
  return formatted && setText(text.c_str(), update);
}

bool Control::setNumber(double value, int width, int decimals, bool update) {
  char format[32];
  if (width != 0 && decimals != 0)
    std::snprintf(format, sizeof format, "%%%d.%df", width, decimals);
  else if (width != 0)
    std::snprintf(format, sizeof format, "%%%d.f", width);
  else if (decimals != 0)
    std::snprintf(format, sizeof format, "%%.%df", decimals);
  else
    std::snprintf(format, sizeof format, "%%f");
  // GTK sets the process locale from the desktop: a German one would show "0,50", which
  // reads back as 0. Numbers are always shown with a point.
  static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  // uselocale affects this thread only. It stays switched while the text is set, so handlers of an
  // edit field's text event run under it too.
  const locale_t previous = uselocale(classic);
  const bool shown = setTextFormatted(update, format, value);
  uselocale(previous);
  return shown;
}

Control* Control::fromWindow(const wxWindow* window) {
  return windowControl(window);
}

// Built on first use, because wx fonts need a running toolkit, then shared by later callers.
const wxFont& Control::defaultGuiFont() {
  static const wxFont font = dialogFont(8);
  return font;
}

// A control that already has a window fails without touching lastResult_; only a missing parent
// window records an error. parentWindow is set on success alone.
bool Control::beginCreate(Dialog* parent, wxWindow*& parentWindow) {
  if (window()) return false;
  if (!parent || !parent->window()) {
    lastResult_ = kWindowCreationFailed;
    return false;
  }
  parentWindow = parent->window();
  return true;
}

// A window whose Create failed has no parent to free it, so it is deleted here and the caller must
// not use it again.
bool Control::failCreate(wxWindow* unfinished) {
  delete unfinished;
  lastResult_ = kWindowCreationFailed;
  return false;
}

// Relies on beginCreate having checked parent. Events are routed last, once the window, id and
// ownership are recorded.
bool Control::finishCreate(Dialog* parent, int id, wxWindow* window) {
  parentWindow_ = parent->window();
  id_ = id;
  window->SetFont(defaultGuiFont());
  ownsWindow_ = true;
  window_ = window;
  routeItemEvents(window);
  return true;
}

// Passing false clears the back pointer whichever control it names, unlike the destructor, which
// checks first.
void Control::storeInWindow(bool store) {
  setWindowControl(window(), store ? this : nullptr);
}

}  // namespace quillora
