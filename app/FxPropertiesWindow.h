#pragma once
#include <wx/gdicmn.h>
#include <wx/timer.h>

class wxScrollBar;

#include <utility>
#include <vector>

#include "app/PanelNumberGuard.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/WindowFrame.h"
#include "foundation/util/Signal.h"

namespace quillora {

class AppModule;
class TextEffect;

// The "FX Properties" tool window (dialog 202): the settings panel of the effect chosen
// in the Effects window. Its commands and notifications go to the shown effect. Moved by
// the user to within the snap distance of a side of the Effects window it snaps to that
// side, and then follows the Effects window when that moves or changes size, staying on
// the screen. Only the user's moves snap: those the window made itself keep the side and
// the offset along it. Coming forward it gives none of its controls the keys: a parameter
// changes only when the person picks it. Its frame is as wide as the Effects window's (wider
// only for a panel that needs more than its margins can give). It is as tall as the panel
// shown, or as the room on the screen below its top allows (above the Effects window: the
// room above that), and the rest of the panel scrolls: it never reaches beyond the screen
// for a window manager to push.
// A move the window manager answers with another place is not asked for again.
class FxPropertiesWindow : public Dialog {
 public:
  static constexpr int kTemplateId = 202;
  static constexpr int kSnapDistance = 10;
  enum Side { kNoSide = 0, kLeft = 1, kRight = 2, kAbove = 3, kBelow = 4 };

  FxPropertiesWindow() = default;
  ~FxPropertiesWindow() override;

  // Creates the window hidden, owned by the owner, following the Effects window.
  bool create(const AppModule& module, wxWindow* owner, Dialog* effectsWindow);

  // Destroys the shown panel; the new effect's panel, under its name as the title. Null
  // leaves the window empty (and its title as it was). Fires shownChanged with the effect
  // shown (or null).
  void showEffect(TextEffect* effect);
  TextEffect* shownEffect() const { return effect_; }
  // The effect commands follow what the window shows, however it came to show it.
  Signal shownChanged;
  // Moves to the snapped side of the Effects window, keeping the offset along it, as far
  // as the screen allows, as tall as the room there. Nothing (false) while the Effects
  // window is off the screen, maximised or minimised: its place then says nothing of where
  // the user keeps it.
  bool follow();
  // The Effects window moved or changed its size: snapped, it follows; elsewhere it takes
  // the Effects window's width.
  void effectsWindowChanged();

  // While the windows are put in their places at start, their moves neither snap nor
  // follow: the window manager first shows them where it likes. Released, the window
  // snaps as its place and the Effects window's then are.
  void holdSnapping() { snappingHeld_ = true; }
  void releaseSnapping();
  // Without a stored place: snapped below the Effects window, at its left edge, and put
  // there when released, the window manager's frames then known (a frame taller than the
  // default places allow for would leave it over the Effects window, or apart from it).
  void startBelowEffectsWindow();

  // While the main window is minimised and until the window manager has brought both
  // windows back where they were, their moves neither snap nor follow: openbox shows them
  // on their way back from the task bar, beyond the screen's edge and across it.
  void holdWhileAway();
  // Notes where both windows rest, as they are heard of while the main window is shown.
  void noteRestingPlaces();
  // Once the main window is back: looks for both windows at their places a few times a
  // second until they have stood there for a while.
  void watchForReturn();

  // Where the person keeps the window: where they put it, or where it follows the Effects
  // window to; not a place a window manager pushed it to instead.
  wxPoint placeToStore() const;

  // Lays the panel out and sizes the window to it and the room where it stands, as wide as
  // the Effects window: before it is shown, the Effects window having been sized since.
  void fitToPanel();

  bool isSnapped() const { return snapped_; }
  Side side() const { return side_; }

  bool onActivate(bool active) override;
  bool onKeyDown(const WindowMessage& message) override;
  bool onClose() override;
  bool onMove(unsigned x, unsigned y) override;
  bool onCommand(int controlId, const WindowMessage& message) override;
  bool onNotify(uintptr_t controlId, NotifyHeader* header) override;
  bool onScroll(uintptr_t code, wxWindow* scrollBar) override;
  bool onMouseWheel(int delta, const WindowMessage& message) override;

 private:
  void layOutPanel();
  void fitToRoom();
  // The inside height for the room (inside pixels) the screen leaves it: the panel's, or
  // less with the rest scrolled.
  int heightForRoom(int room) const;
  // The inside height for a frame whose top is at the place, or whose bottom is (above the
  // Effects window).
  int heightBelow(wxPoint top) const;
  int heightAbove(wxPoint bottom) const;
  // The inside width that makes the window's frame as wide as the Effects window's.
  int widthToTake() const;
  // What the window manager's frame adds to the inside, once it has drawn it.
  bool ownBorders(wxSize& borders) const;
  // What the frame adds to the inside.
  wxSize frameExtra() const;
  // Lays the panel out for the inside height, with the scroll bar when the panel is taller;
  // the inside size that shows it, for the window to take.
  wxSize layOutToHeight(int height);
  void scrollTo(int rows);
  // The window manager framed the window, framed it anew or configured it.
  void ownFrameChanged();
  // Snaps to the first side of the Effects window within the snap distance, if any.
  void snap();
  // The frame of the window shown on the screen, as the window manager has it: what GTK
  // reports of a window the manager is framing afresh is its inside.
  static bool frameOf(const Dialog& dialog, WindowFrame& measure, wxRect& frame);
  bool effectsWindowShown() const;
  void lookForReturn();
  // Moves the window itself, noting the place so that its arrival is not taken for the
  // user's move.
  void moveItself(wxPoint place);
  // Whether the window now at the place got there by a move of its own, not yet reported.
  bool arrivedFromOwnMove(wxPoint place);

  TextEffect* effect_ = nullptr;
  bool snapped_ = true;
  Dialog* effectsWindow_ = nullptr;
  Side side_ = kNoSide;
  int horizontalOffset_ = 0;  // sides above and below
  int verticalOffset_ = 0;    // sides left and right
  bool moving_ = false;       // set while the window moves itself
  // The places asked for that the window manager has not reported yet, oldest first.
  std::vector<wxPoint> ownMoves_;
  WindowFrame ownFrame_;
  WindowFrame effectsFrame_;
  bool snappingHeld_ = false;
  // Released, it goes to its side rather than snapping as it stands.
  bool followWhenReleased_ = false;
  bool awayWithMain_ = false;
  // Where the Effects window and this one stood when last measured at rest, and the looks
  // for them since the main window came back: all of them, and those in a row that found
  // both at their places.
  std::pair<wxPoint, wxPoint> restingPlaces_;
  wxTimer backWatch_;
  wxTimer followAgain_;
  int followTries_ = 0;
  int backLooks_ = 0;
  int stillLooks_ = 0;
  // Whether a popup of a control (an open list) had the keys when the window went inactive.
  bool popupHeldKeys_ = false;
  int controlIdBase_ = 0;
  PanelNumberGuard numberGuard_;
  // The least width the panel spans (the one that lines the frames up); the panel's size; the
  // rows of it scrolled away; the bar that scrolls them, while there is one.
  int leastWidth_ = 0;
  wxSize panelSize_;
  int scrolled_ = 0;
  int shownHeight_ = 0;
  int barWidth_ = 0;
  wxScrollBar* scrollBar_ = nullptr;
  // The place the person put the window at, or the program asked for; the last move asked
  // for, from where to where.
  wxPoint keptPlace_;
  std::pair<wxPoint, wxPoint> lastAsked_;
  bool placeKept_ = false;
};

}  // namespace quillora
