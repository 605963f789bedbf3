#pragma once
#include <cstdint>

#include "foundation/ui/Control.h"
#include "foundation/util/Signal.h"

namespace quillora {

// A scroll-bar item of a dialog. The dialog procedure hands the bar's scroll messages to
// onScroll (the bar carries this object in its user data), which moves the position by
// the line step or a page (the bar's height / the page divisor) and announces the new
// position through the signal.
//
// The position is the program's: the toolkit's bar moves its thumb by itself, so the
// position set last is kept here and the thumb is put back where it belongs.
class ScrollBar : public Control {
 public:
  ScrollBar() = default;
  ~ScrollBar() override;

  // Carries the object in the bar's user data; takes the bar's range and position.
  bool onAttached() override;

  // The position; 0 without a bar.
  int getPosition() const;
  bool getRange(int& minimum, int& maximum) const;
  // The range the position may take; false when minimum > maximum or without a bar. A
  // position outside it is moved into it.
  bool setRange(int minimum, int maximum, bool redraw);
  // False when the position is outside the range.
  bool setPosition(int position, bool redraw);
  // Moves by delta, stopping at the ends; the distance actually moved.
  int scrollBy(int delta);
  // code: the scroll code in the low word (thumb position above it); false for another
  // bar's window or a code the bar does not move for (above SB_THUMBTRACK).
  bool onScroll(uintptr_t code, wxWindow* scrollBarWindow);

  void setLineStep(int step) { lineStep_ = step; }
  int lineStep() const { return lineStep_; }
  // A page is the bar's height divided by this (values below 1 count as 1).
  void setPageDivisor(int divisor) { pageDivisor_ = divisor; }
  int pageDivisor() const { return pageDivisor_; }
  // Fired with the new position.
  Signal& positionSignal() { return positionSignal_; }

 private:
  void showPosition(bool redraw);

  Signal positionSignal_;
  int lineStep_ = 1;
  int pageDivisor_ = 1;
  int minimum_ = 0;
  int maximum_ = 0;
  int position_ = 0;
};

}  // namespace quillora
