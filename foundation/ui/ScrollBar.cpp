/*
 * Keeps a scroll position in the program's own range and makes the toolkit's bar follow it.
 * Attaching copies the bar's range and thumb into minimum_, maximum_ and position_; from then on
 * these fields count, and showPosition pushes them to the bar. A scroll message enters at
 * onScroll, which turns its code into a distance for scrollBy, and that clamps it and goes through
 * setPosition. The signal fires from onScroll alone, so a position set by code is not announced.
 */
#include "foundation/ui/ScrollBar.h"

#include <wx/scrolbar.h>

#include <algorithm>

#include "foundation/ui/WindowMessage.h"

namespace quillora {

namespace {
wxScrollBar* barOf(wxWindow* window) {
  return dynamic_cast<wxScrollBar*>(window);
}
}  // namespace

ScrollBar::~ScrollBar() {
  if (window() && Control::fromWindow(window()) == this) storeInWindow(false);
}

bool ScrollBar::onAttached() {
  storeInWindow(true);
  if (wxScrollBar* bar = barOf(window())) {
    minimum_ = 0;
    // The thumb's own length can't be scrolled over: a range of 100 with a thumb of 10 gives
    // positions 0 to 90.
    maximum_ = std::max(0, bar->GetRange() - bar->GetThumbSize());
    position_ = std::clamp(bar->GetThumbPosition(), minimum_, maximum_);
  }
  return true;
}

int ScrollBar::getPosition() const {
  return barOf(window()) ? position_ : 0;
}

bool ScrollBar::getRange(int& minimum, int& maximum) const {
  if (!barOf(window())) return false;
  minimum = minimum_;
  maximum = maximum_;
  return true;
}

bool ScrollBar::setRange(int minimum, int maximum, bool redraw) {
  if (!barOf(window()) || minimum > maximum) return false;
  minimum_ = minimum;
  maximum_ = maximum;
  position_ = std::clamp(position_, minimum_, maximum_);
  showPosition(redraw);
  return true;
}

bool ScrollBar::setPosition(int position, bool redraw) {
  if (!barOf(window()) || position < minimum_ || position > maximum_) return false;
  position_ = position;
  showPosition(redraw);
  return true;
}

void ScrollBar::showPosition(bool redraw) {
  wxScrollBar* bar = barOf(window());
  if (!bar) return;
  // One unit per position; the toolkit counts from 0.
  const int range = maximum_ - minimum_ + 1;
  // Positions 5 to 24 make 20 units, so the one-unit thumb runs from 0 to 19 and the toolkit's
  // page is 2.
  bar->SetScrollbar(position_ - minimum_, 1, range, std::max(1, range / 10), redraw);
}

int ScrollBar::scrollBy(int delta) {
  const int before = position_;
  // Added in 64 bits, so a huge delta stops at an end of the range instead of overflowing.
  const long long wanted = static_cast<long long>(position_) + delta;
  const int target = static_cast<int>(std::clamp<long long>(wanted, minimum_, maximum_));
  setPosition(target, true);
  return position_ - before;
}

bool ScrollBar::onScroll(uintptr_t code, wxWindow* scrollBarWindow) {
  wxScrollBar* bar = barOf(window());
  if (!bar || scrollBarWindow != bar) return false;
  const int scrollCode = loWord(code);
  if (scrollCode > SB_THUMBTRACK) return false;

  const int page = getHeight() / std::max(1, pageDivisor_);
  long long delta = 0;
  switch (scrollCode) {
    case SB_LINEUP:
      delta = -lineStep_;
      break;
    case SB_LINEDOWN:
      delta = lineStep_;
      break;
    case SB_PAGEUP:
      delta = -page;
      break;
    case SB_PAGEDOWN:
      delta = page;
      break;
    default:  // the thumb: where it is now, against the position kept
      // With minimum 5, position 8 and the thumb at 6, the distance is 6 + 5 - 8 = 3.
      delta = static_cast<long long>(bar->GetThumbPosition()) + minimum_ - position_;
      break;
  }
  const int clamped = static_cast<int>(std::clamp<long long>(delta, -0x7FFFFFFF, 0x7FFFFFFF));
  if (clamped != 0 && scrollBy(clamped) != 0)
    positionSignal_.fire(position_);
  else
    showPosition(true);  // the bar moved by itself; it shows the position kept
  return true;
}

}  // namespace quillora
