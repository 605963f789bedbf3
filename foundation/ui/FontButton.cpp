/*
 * Keeps a button's caption matched to the font it holds, and sends both a mouse press and the
 * toolkit's button event to chooseFont(). The handlers are bound on attach and removed in the
 * destructor, with subclassed_ recording whether they are in place.
 */
#include "foundation/ui/FontButton.h"

#include <wx/event.h>

#include <cstdio>

#include "foundation/ui/FontChooser.h"
#include "foundation/ui/WindowMessage.h"

namespace quillora {

namespace {
// The caption holds at most 255 characters.
constexpr size_t kCaptionSize = 256;
}  // namespace

FontButton::FontButton(ChangeHandler handler, void* context) : handler_(handler), context_(context) {}

FontButton::~FontButton() {
  if (wxWindow* w = window(); w && subclassed_) {
    w->Unbind(wxEVT_LEFT_DOWN, &FontButton::onLeftDown, this);
    w->Unbind(wxEVT_BUTTON, &FontButton::onActivate, this);
  }
  font_.release();
}

bool FontButton::onAttached() {
  wxWindow* w = window();
  if (!w) return false;
  storeInWindow(true);
  // A repeated attach adds no second binding, so one Unbind of each handler in the destructor is
  // enough.
  if (!subclassed_) {
    w->Bind(wxEVT_LEFT_DOWN, &FontButton::onLeftDown, this);
    // Space and Return on the focused button open the dialog as a press does.
    w->Bind(wxEVT_BUTTON, &FontButton::onActivate, this);
    subclassed_ = true;
  }
  updateCaption();
  return true;
}

void FontButton::setChangeHandler(ChangeHandler handler, void* context) {
  handler_ = handler;
  context_ = context;
}

void FontButton::setFont(const Font& font, bool update) {
  font_.copyFrom(font);
  updateCaption();
  if (update) Control::update();
}

void FontButton::updateCaption() {
  char caption[kCaptionSize];
  std::snprintf(caption, sizeof caption, "%s %s %d pt", font_.getFaceName(), font_.getStyleText(),
                font_.getSize());
  setText(caption, true);
}

void FontButton::chooseFont() {
  FontChooser chooser;
  // Only 1 counts as a change: a cancel comes back as 0 or 2 depending on the dialog used.
  if (chooser.choose(font_, parentWindow(), sampleSource_ ? sampleSource_() : std::string()) == 1) {
    if (handler_) handler_(font_, context_);
    updateCaption();
  }
  postCommand(parentWindow(), id(), BN_CLICKED, window());
}

// The event is not skipped, so handling of the press ends here.
void FontButton::onLeftDown(wxMouseEvent&) {
  chooseFont();
}

void FontButton::onActivate(wxCommandEvent&) {
  chooseFont();
}

}  // namespace quillora
