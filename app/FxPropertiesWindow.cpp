#include "app/FxPropertiesWindow.h"

#include <cstdlib>

#include "app/ProgramIcon.h"
#include "engine/TextEffect.h"
#include "foundation/ui/DialogFit.h"

namespace quillora {

FxPropertiesWindow::~FxPropertiesWindow() {
  // The panel's controls belong to the effect, which outlives this window.
  showEffect(nullptr);
}

bool FxPropertiesWindow::create(const AppModule& module, wxWindow* owner, Dialog* effectsWindow) {
  effectsWindow_ = effectsWindow;
  if (!createModeless(module, kTemplateId, owner, 0)) return false;
  setProgramIcon(window());
  return true;
}

void FxPropertiesWindow::showEffect(TextEffect* effect) {
  if (effect_) effect_->hidePanel();
  effect_ = effect;
  if (effect_ && window()) {
    setTitle(effect_->name.c_str());
    effect_->showPanel(this, controlIdBase_, Rect{10, 10, 100, 100});
    fitItemsToToolkit(window());
  }
  shownChanged.fire(reinterpret_cast<Signal::Value>(effect_));
}

bool FxPropertiesWindow::onClose() {
  hide();
  return true;
}

bool FxPropertiesWindow::onMove(unsigned, unsigned) {
  if (!moving_ && !snappingHeld_) snap();
  return false;
}

void FxPropertiesWindow::releaseSnapping() {
  if (!snappingHeld_) return;
  snappingHeld_ = false;
  snap();
}

void FxPropertiesWindow::snap() {
  if (!effectsWindow_ || !effectsWindow_->window() || !window()) return;
  Rect e, f;
  effectsWindow_->getWindowRect(e);
  getWindowRect(f);
  const int ex = e.left, ey = e.top, ew = e.width(), eh = e.height();
  const int fx = f.left, fy = f.top, fw = f.width(), fh = f.height();
  int x = fx, y = fy;
  if (std::abs(fx - (ex + ew)) < kSnapDistance) {
    side_ = kRight;
    verticalOffset_ = fy - ey;
    x = ex + ew;
  } else if (std::abs(fx + fw - ex) < kSnapDistance) {
    side_ = kLeft;
    verticalOffset_ = fy - ey;
    x = ex - fw;
  } else if (std::abs(fy + fh - ey) < kSnapDistance) {
    side_ = kAbove;
    horizontalOffset_ = fx - ex;
    y = ey - fh;
  } else if (std::abs(fy - (ey + eh)) < kSnapDistance) {
    side_ = kBelow;
    horizontalOffset_ = fx - ex;
    y = ey + eh;
  } else {
    side_ = kNoSide;
    snapped_ = false;
    return;
  }
  snapped_ = true;
  if (x != fx || y != fy) {
    moving_ = true;
    setPosition(x, y);
    moving_ = false;
  }
}

void FxPropertiesWindow::follow() {
  if (snappingHeld_ || !effectsWindow_ || !effectsWindow_->window() || !window()) return;
  Rect e, f;
  effectsWindow_->getWindowRect(e);
  getWindowRect(f);
  moving_ = true;
  switch (side_) {
    case kLeft:
      setPosition(e.left - f.width(), e.top + verticalOffset_);
      break;
    case kRight:
      setPosition(e.right, e.top + verticalOffset_);
      break;
    case kAbove:
      setPosition(e.left + horizontalOffset_, e.top - f.height());
      break;
    case kBelow:
      setPosition(e.left + horizontalOffset_, e.bottom);
      break;
    case kNoSide:
      break;
  }
  moving_ = false;
}

bool FxPropertiesWindow::onCommand(int controlId, const WindowMessage& message) {
  numberGuard_.onCommand(window(), message);
  if (!effect_ || !effect_->onCommand(controlId, static_cast<uint32_t>(message.wParam))) return false;
  // A command may have built another panel (a new exit effect's).
  fitItemsToToolkit(window());
  return true;
}

bool FxPropertiesWindow::onNotify(uintptr_t controlId, NotifyHeader* header) {
  return effect_ && header &&
         effect_->onNotify(static_cast<int>(controlId), static_cast<uint32_t>(header->code));
}

}  // namespace quillora
