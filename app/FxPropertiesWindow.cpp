#include "app/FxPropertiesWindow.h"

#include <wx/event.h>
#include <wx/scrolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/ProgramIcon.h"
#include "engine/TextEffect.h"
#include "foundation/ui/DialogFit.h"
#include "foundation/ui/GtkSupport.h"
#include "foundation/ui/ScreenPlace.h"
#include "foundation/ui/ToolkitPopup.h"
#include "foundation/ui/WindowMessage.h"

namespace quillora {

namespace {

// At most this many places asked for are awaited.
constexpr size_t kMostAwaitedMoves = 8;

// A maximised or minimised window's place is not where the user keeps it.
bool standsAtItsOwnPlace(const Dialog& dialog) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(dialog.window());
  return top && !top->IsMaximized() && !top->IsIconized() && !top->IsFullScreen();
}

// The least inside height the window takes on a short screen (a panel of its own is
// smaller), and how far one notch of the mouse wheel scrolls.
constexpr int kLeastHeight = 100;
constexpr int kEmptyHeight = 60;
constexpr int kWheelRows = 40;
// The least width it takes from an Effects window not sized yet.
constexpr int kLeastWidth = 100;

// The work area of the display the place is on (the first display when it is on none).
wxRect workAreaAtPoint(wxPoint place) {
  return workAreaAt(wxRect(place, wxSize(1, 1)));
}

// How soon, and how many times in a row, the Effects window's frame is looked at again.
constexpr int kFollowAgainMs = 50;
constexpr int kFollowTries = 40;

// How often, and how many times, the windows' return is looked for.
constexpr int kBackLookMs = 100;
constexpr int kStillLooks = 5;
constexpr int kBackLooks = 50;

}  // namespace

FxPropertiesWindow::~FxPropertiesWindow() {
  // The panel's controls belong to the effect, which outlives this window.
  showEffect(nullptr);
}

bool FxPropertiesWindow::create(const AppModule& module, wxWindow* owner, Dialog* effectsWindow) {
  effectsWindow_ = effectsWindow;
  backWatch_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { lookForReturn(); });
  followAgain_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { follow(); });
  if (!createModeless(module, kTemplateId, owner, 0)) return false;
  setProgramIcon(window());
  // The window manager's frame around it, drawn or drawn anew, is heard of as the server
  // has it.
  wxWeakRef<wxWindow> self(window());
  const auto framed = [self] {
    if (auto* shown = self ? dynamic_cast<FxPropertiesWindow*>(Dialog::fromWindow(self.get())) : nullptr)
      shown->ownFrameChanged();
  };
  onToolkitEvent(window(), "configure-event", framed);
  onToolkitEvent(window(), "property-notify-event", framed);
  fitToPanel();
  return true;
}

void FxPropertiesWindow::ownFrameChanged() {
  if (!window() || !window()->IsShown()) return;
  // Its borders drawn, it takes the width that lines its frame up with the Effects window's.
  if (widthToTake() != leastWidth_) fitToPanel();
}

void FxPropertiesWindow::showEffect(TextEffect* effect) {
  if (effect_) effect_->hidePanel();
  effect_ = effect;
  if (effect_ && window()) {
    setTitle(effect_->name.c_str());
    effect_->showPanel(this, controlIdBase_, Rect{10, 10, 100, 100});
  }
  // A new panel shows from its top.
  scrolled_ = 0;
  if (window()) fitToPanel();
  shownChanged.fire(reinterpret_cast<Signal::Value>(effect_));
}

bool FxPropertiesWindow::onActivate(bool active) {
  // Whenever the window comes forward (a click on its frame, the Effect menu, the start)
  // the window itself takes the keys, not its first control: an arrow key meant for
  // nothing there would turn Apply To or another list to its next value. Tab moves into
  // the controls; a click on a control gives it the keys, and a list the person opened
  // keeps them once its popup closes.
  wxWindow* own = window();
  if (!active) {
    popupHeldKeys_ = toolkitPopupHoldsTheKeys();
  } else if (own && own->IsShownOnScreen() && !std::exchange(popupHeldKeys_, false)) {
    const wxMouseState mouse = wxGetMouseState();
    wxWindow* pressed = mouse.LeftIsDown() ? wxFindWindowAtPoint(mouse.GetPosition()) : nullptr;
    if (!pressed || pressed == own || !own->IsDescendant(pressed)) focusClientArea(own);
  }
  return Dialog::onActivate(active);
}

bool FxPropertiesWindow::onKeyDown(const WindowMessage& message) {
  // The window itself has the keys (a control would have taken them): Tab goes to the
  // first control, Shift+Tab to the last, as they go on from there.
  auto* key = dynamic_cast<wxKeyEvent*>(message.event);
  if (static_cast<int>(message.wParam) != VK_TAB || !key || key->ControlDown() || key->AltDown())
    return false;
  sendWindowMessage(window(), WM_NEXTDLGCTL, key->ShiftDown() ? 1 : 0, 0);
  return true;
}

bool FxPropertiesWindow::onClose() {
  hide();
  return true;
}

bool FxPropertiesWindow::onMove(unsigned, unsigned) {
  noteRestingPlaces();
  if (moving_ || snappingHeld_ || awayWithMain_) return false;
  wxRect frame;
  // A window that is not on the screen was not moved by the user.
  if (!frameOf(*this, ownFrame_, frame) || arrivedFromOwnMove(frame.GetPosition())) return false;
  // Reported again at the place it keeps (a new size is reported as a move too), it was not
  // moved: kept on the screen beside an Effects window at the edge, it stays on its side.
  if (placeKept_ && frame.GetPosition() == keptPlace_) return false;
  keptPlace_ = frame.GetPosition();
  placeKept_ = true;
  snap();
  // Put elsewhere, it takes the room there: it grows, or scrolls rather than reach beyond
  // the screen's edge.
  fitToRoom();
  return false;
}

void FxPropertiesWindow::releaseSnapping() {
  if (!snappingHeld_) return;
  snappingHeld_ = false;
  if (std::exchange(followWhenReleased_, false))
    follow();
  else
    snap();
  fitToRoom();
}

void FxPropertiesWindow::startBelowEffectsWindow() {
  side_ = kBelow;
  horizontalOffset_ = 0;
  snapped_ = true;
  if (snappingHeld_)
    followWhenReleased_ = true;
  else
    follow();
}

bool FxPropertiesWindow::frameOf(const Dialog& dialog, WindowFrame& measure, wxRect& frame) {
  wxWindow* window = dialog.window();
  return window && window->IsShown() && measure.rectOnScreen(window, frame);
}

void FxPropertiesWindow::moveItself(wxPoint place) {
  // The place is the person's, wherever a window manager puts the window instead.
  keptPlace_ = place;
  placeKept_ = true;
  // A window manager that put the window elsewhere than asked (kwin pushes a window that
  // reaches beyond the screen's edge back onto it) would do so again: asked once more
  // from where it put it, the two would answer each other without end.
  wxRect frame;
  const wxPoint from = frameOf(*this, ownFrame_, frame) ? frame.GetPosition() : wxPoint(-1 << 20, -1 << 20);
  if (place == lastAsked_.second && from == lastAsked_.first) return;
  lastAsked_ = {from, place};
  if (ownMoves_.size() >= kMostAwaitedMoves) ownMoves_.erase(ownMoves_.begin());
  ownMoves_.push_back(place);
  moving_ = true;
  // The places compared are the server's: wxWidgets' own may be one it has not heard of
  // as left yet, and it would not move there.
  moveFrameTo(window(), place);
  moving_ = false;
}

bool FxPropertiesWindow::arrivedFromOwnMove(wxPoint place) {
  // The toolkit reports a move only when the window is not where it last asked for: the
  // arrival of a move may never be heard, and what waits is let go at the next report.
  const auto found = std::find(ownMoves_.begin(), ownMoves_.end(), place);
  const bool own = found != ownMoves_.end();
  // Reported where it was asked to move from, it tells of the time before the move, which
  // is still awaited.
  if (!own && !ownMoves_.empty() && place == lastAsked_.first) return true;
  ownMoves_.erase(ownMoves_.begin(), own ? found + 1 : ownMoves_.end());
  return own;
}

void FxPropertiesWindow::snap() {
  if (!effectsWindow_ || !window()) return;
  wxRect e, f;
  if (!frameOf(*this, ownFrame_, f)) return;
  if (!frameOf(*effectsWindow_, effectsFrame_, e)) {
    // No side of a window that is not on the screen is near; one whose frame is still
    // being made keeps the side it had.
    if (!effectsWindowShown()) {
      side_ = kNoSide;
      snapped_ = false;
    }
    return;
  }
  const int ex = e.x, ey = e.y, ew = e.width, eh = e.height;
  const int fx = f.x, fy = f.y, fw = f.width, fh = f.height;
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
    restingPlaces_ = {e.GetPosition(), f.GetPosition()};
    return;
  }
  snapped_ = true;
  if (x != fx || y != fy) moveItself(wxPoint(x, y));
  restingPlaces_ = {e.GetPosition(), wxPoint(x, y)};
}

bool FxPropertiesWindow::follow() {
  if (snappingHeld_ || awayWithMain_ || !effectsWindow_ || !window() || side_ == kNoSide) return false;
  wxRect e;
  if (!frameOf(*effectsWindow_, effectsFrame_, e)) {
    // A frame the window manager is still fitting to the Effects window's new size (fluxbox
    // resizes the frame after the window, and says nothing to the window then) is looked
    // at again in a moment.
    if (effectsWindowShown() && ++followTries_ <= kFollowTries) followAgain_.StartOnce(kFollowAgainMs);
    return false;
  }
  followTries_ = 0;
  if (!standsAtItsOwnPlace(*effectsWindow_)) return false;
  wxRect f;
  if (!frameOf(*this, ownFrame_, f)) {
    // Shown but not on the screen (minimised with the main window, or coming back and not
    // yet framed), it stands where it was left: the toolkit's idea of its place is not
    // the server's then.
    if (window()->IsShown()) return false;
    int width = 0, height = 0;
    getSize(width, height);
    getPosition(f.x, f.y);
    f.SetSize(wxSize(width, height));
  }
  // Resized, the Effects window has it take its width.
  if (widthToTake() != leastWidth_) layOutPanel();
  // The room beside the Effects window sets the height first: above it, the height sets
  // the place. Where the room below (or above) it is too short for the panel or the least
  // height, it stands on the other side if that has more: it covers neither the Effects
  // window's title bar nor its own goes under it.
  Side standing = side_;
  wxSize inside;
  if (side_ == kAbove || side_ == kBelow) {
    const int x = e.x + horizontalOffset_;
    const int above = heightAbove(wxPoint(x, e.y)), below = heightBelow(wxPoint(x, e.GetBottom() + 1));
    const int enough = std::min(panelSize_.y, kLeastHeight);
    const wxRect area = workAreaAtPoint(wxPoint(x, e.y));
    const int roomAbove = e.y - area.y, roomBelow = area.GetBottom() - e.GetBottom();
    if (side_ == kBelow && roomBelow - frameExtra().y < enough && roomAbove > roomBelow) standing = kAbove;
    if (side_ == kAbove && roomAbove - frameExtra().y < enough && roomBelow > roomAbove) standing = kBelow;
    inside = layOutToHeight(standing == kAbove ? above : below);
  } else {
    const int x = side_ == kLeft ? e.x - f.width : e.GetRight() + 1;
    inside = layOutToHeight(heightBelow(wxPoint(x, e.y + verticalOffset_)));
  }
  const wxPoint from = f.GetPosition();
  f.SetSize(inside + frameExtra());
  wxPoint place = f.GetPosition();
  switch (standing) {
    case kLeft:
      place = wxPoint(e.x - f.width, e.y + verticalOffset_);
      break;
    case kRight:
      place = wxPoint(e.GetRight() + 1, e.y + verticalOffset_);
      break;
    case kAbove:
      place = wxPoint(e.x + horizontalOffset_, e.y - f.height);
      break;
    case kBelow:
      place = wxPoint(e.x + horizontalOffset_, e.GetBottom() + 1);
      break;
    case kNoSide:
      break;
  }
  // Beside an Effects window at the screen's edge it stays on the screen, over the Effects
  // window if need be, and keeps its side: it comes back when the Effects window does.
  place = placeInWorkArea(wxRect(place, f.GetSize()));
  // Going up it moves before it takes its new size, going down after: at no moment does it
  // reach beyond the screen's edge, where a window manager would push it back.
  const bool up = place.y < from.y;
  if (up) moveItself(place);
  setClientSizeNow(window(), inside);
  if (!up && place != from) moveItself(place);
  restingPlaces_ = {e.GetPosition(), place};
  return true;
}

void FxPropertiesWindow::effectsWindowChanged() {
  noteRestingPlaces();
  if (snapped_ && follow()) return;
  if (window() && widthToTake() != leastWidth_) fitToPanel();
}

void FxPropertiesWindow::holdWhileAway() {
  awayWithMain_ = true;
  backWatch_.Stop();
}

void FxPropertiesWindow::watchForReturn() {
  if (!awayWithMain_) return;
  backLooks_ = stillLooks_ = 0;
  backWatch_.Start(kBackLookMs);
}

void FxPropertiesWindow::noteRestingPlaces() {
  if (awayWithMain_ || !effectsWindow_ || !window()) return;
  // Where the windows stand at rest, for the way back.
  wxRect e, f;
  // A window not shown has no place to measure (frameOf).
  if (frameOf(*effectsWindow_, effectsFrame_, e)) restingPlaces_.first = e.GetPosition();
  if (frameOf(*this, ownFrame_, f)) restingPlaces_.second = f.GetPosition();
}

bool FxPropertiesWindow::effectsWindowShown() const {
  return effectsWindow_ && effectsWindow_->window() && effectsWindow_->window()->IsShown();
}

void FxPropertiesWindow::lookForReturn() {
  if (!window()) {
    backWatch_.Stop();
    return;
  }
  wxRect e, f;
  const bool effectsBack = !effectsWindowShown() || (frameOf(*effectsWindow_, effectsFrame_, e) &&
                                                     e.GetPosition() == restingPlaces_.first);
  const bool ownBack =
      !window()->IsShown() || (frameOf(*this, ownFrame_, f) && f.GetPosition() == restingPlaces_.second);
  stillLooks_ = effectsBack && ownBack ? stillLooks_ + 1 : 0;
  // Openbox shows a window at its place before it plays its way back from the task bar:
  // only windows that have stood there for a while are back. Brought back elsewhere, they
  // rest where they stand after a few seconds.
  if (stillLooks_ < kStillLooks && ++backLooks_ < kBackLooks) return;
  backWatch_.Stop();
  awayWithMain_ = false;
  noteRestingPlaces();
}

bool FxPropertiesWindow::onCommand(int controlId, const WindowMessage& message) {
  numberGuard_.onCommand(window(), message);
  if (!effect_ || !effect_->onCommand(controlId, static_cast<uint32_t>(message.wParam))) return false;
  // A command may have built another panel (a new exit effect's).
  fitToPanel();
  return true;
}

wxPoint FxPropertiesWindow::placeToStore() const {
  if (placeKept_) return keptPlace_;
  int x = 0, y = 0;
  getPosition(x, y);
  return wxPoint(x, y);
}

void FxPropertiesWindow::fitToPanel() {
  if (!window()) return;
  layOutPanel();
  fitToRoom();
}

void FxPropertiesWindow::layOutPanel() {
  // Its frame as wide as the Effects window's, unless the panel needs more than its margins
  // give; a scroll bar stands in the panel's right margin.
  leastWidth_ = widthToTake();
  panelSize_ = fitItemsToContent(window(), leastWidth_, scrolled_, scrollBar_, barWidth_);
  // Without a panel it keeps a little height to show that it is there.
  panelSize_.y = std::max(panelSize_.y, kEmptyHeight);
}

void FxPropertiesWindow::fitToRoom() {
  // Resized, the Effects window has it take its width.
  if (widthToTake() != leastWidth_) layOutPanel();
  // Beside the Effects window it takes the room there as it follows (above it, its height
  // sets its place).
  if (snapped_ && follow()) return;
  wxRect frame;
  wxPoint top;
  if (frameOf(*this, ownFrame_, frame))
    top = frame.GetPosition();
  else
    getPosition(top.x, top.y);
  setClientSizeNow(window(), layOutToHeight(heightBelow(top)));
}

int FxPropertiesWindow::widthToTake() const {
  // The server's frame where the window manager has framed the Effects window: the
  // toolkit's may be one it has not heard of as changed yet. Before that the frame may be
  // one pixel (kwin, metacity), and the toolkit's is the better word.
  // Maximised or minimised, the Effects window is not as wide as the person made it: the
  // width taken before stays.
  wxWindow* effects = effectsWindow_ ? effectsWindow_->window() : nullptr;
  if (!effects || (leastWidth_ > 0 && !standsAtItsOwnPlace(*effectsWindow_)))
    return leastWidth_ > 0 ? leastWidth_ : window()->GetClientSize().x;
  wxRect frame, inside;
  if (!frameRectOnScreen(effects, frame, &inside) || frame == inside || !frame.Contains(inside))
    return std::max(effects->GetClientSize().x, kLeastWidth);
  // The two frames line up: the window's own borders once the window manager has drawn
  // them (icewm draws those of a window that is not resizable thinner), until then the
  // Effects window's, the same manager's.
  wxSize borders;
  if (!ownBorders(borders)) borders = frame.GetSize() - inside.GetSize();
  return std::max(frame.width - borders.x, kLeastWidth);
}

bool FxPropertiesWindow::ownBorders(wxSize& borders) const {
  wxRect frame, inside;
  if (!window() || !window()->IsShown() || !frameRectOnScreen(window(), frame, &inside) || frame == inside ||
      !frame.Contains(inside))
    return false;
  borders = frame.GetSize() - inside.GetSize();
  return true;
}

wxSize FxPropertiesWindow::frameExtra() const {
  wxRect frame, inside;
  if (window() && window()->IsShown() && frameRectOnScreen(window(), frame, &inside) &&
      frame.Contains(inside))
    return frame.GetSize() - inside.GetSize();
  return window() ? window()->GetSize() - window()->GetClientSize() : wxSize();
}

int FxPropertiesWindow::heightForRoom(int room) const {
  return std::min(panelSize_.y, std::max(room, kLeastHeight));
}

int FxPropertiesWindow::heightBelow(wxPoint top) const {
  const wxRect area = workAreaAtPoint(top);
  return heightForRoom(area.GetBottom() + 1 - std::max(top.y, area.y) - frameExtra().y);
}

int FxPropertiesWindow::heightAbove(wxPoint bottom) const {
  const wxRect area = workAreaAtPoint(bottom - wxPoint(0, 1));
  return heightForRoom(std::min(bottom.y, area.GetBottom() + 1) - area.y - frameExtra().y);
}

wxSize FxPropertiesWindow::layOutToHeight(int height) {
  wxWindow* own = window();
  if (!own) return wxSize();
  const bool scrolls = height < panelSize_.y;
  if (scrolls && !scrollBar_)
    scrollBar_ = new wxScrollBar(own, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  const int barWidth = scrolls ? scrollBar_->GetBestSize().x : 0;
  if (barWidth != barWidth_) {
    barWidth_ = barWidth;
    layOutPanel();
  }
  const int width = panelSize_.x;
  if (scrolls) {
    scrollBar_->SetSize(width - barWidth, 0, barWidth, height);
    scrollBar_->Show();
  } else if (scrollBar_) {
    scrollBar_->Hide();
  }
  shownHeight_ = height;
  scrollTo(scrolls ? scrolled_ : 0);
  return wxSize(width, height);
}

void FxPropertiesWindow::scrollTo(int rows) {
  const int shown = shownHeight_;
  const int most = std::max(0, panelSize_.y - shown);
  rows = std::clamp(rows, 0, most);
  if (rows != scrolled_) scrollFittedItems(window(), rows - scrolled_, scrollBar_);
  scrolled_ = rows;
  if (scrollBar_ && scrollBar_->IsShown()) scrollBar_->SetScrollbar(rows, shown, panelSize_.y, shown);
}

bool FxPropertiesWindow::onScroll(uintptr_t, wxWindow* bar) {
  if (!scrollBar_ || bar != scrollBar_) return false;
  scrollTo(scrollBar_->GetThumbPosition());
  return true;
}

bool FxPropertiesWindow::onMouseWheel(int delta, const WindowMessage&) {
  if (!scrollBar_ || !scrollBar_->IsShown() || delta == 0) return false;
  scrollTo(scrolled_ - delta * kWheelRows / 120);
  return true;
}

bool FxPropertiesWindow::onNotify(uintptr_t controlId, NotifyHeader* header) {
  return effect_ && header &&
         effect_->onNotify(static_cast<int>(controlId), static_cast<uint32_t>(header->code));
}

}  // namespace quillora
