#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/MovieSettings.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/PushButton.h"
#include "foundation/ui/RadioButton.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/StaticText.h"
#include "foundation/ui/ToolTip.h"

namespace quillora {

class TextDocument;

// The third tab of the main window (template 211): how the movie starts and loops, the
// four mouse actions (one at a time, chosen in the selector) and the end action, each
// with its target, URL and pop-up window.
class ActionsPage : public Dialog {
 public:
  static constexpr int kTemplateId = 211;
  static constexpr int kPlayAutomaticallyId = 1038;
  static constexpr int kPlayAfterPauseId = 1039;
  static constexpr int kStopOnFirstFrameId = 1040;
  static constexpr int kPauseId = 1041;
  static constexpr int kPlayOnceId = 1042;
  static constexpr int kLoopId = 1043;
  static constexpr int kPlayForeverId = 1044;
  static constexpr int kLoopCountId = 1045;
  static constexpr int kSelectorId = 1174;

  // The ids of one action's controls.
  struct ActionIds {
    int type, targetLabel, targetType, custom, targetExpression, settings, urlLabel, url, urlExpression;
  };
  static constexpr ActionIds kMouseIds{1181, 1190, 1049, 1182, 1179, 1183, 1191, 1050, 1184};
  static constexpr ActionIds kEndIds{1185, 1192, 1054, 1186, 1188, 1187, 1193, 1055, 1189};

  // The target-type list's rows; 1 and 3 are separator lines.
  static constexpr int kTargetRows = 8;

  // One action's controls.
  struct ActionControls {
    DropDownList type;
    StaticText targetLabel;
    DropDownList targetType;
    EditField custom;
    CheckBox targetExpression;
    PushButton settings;
    StaticText urlLabel;
    EditField url;
    CheckBox urlExpression;
  };

  ActionsPage();
  ~ActionsPage() override;

  bool load(TextDocument& document);
  // Copies the controls the person changed into the document's movie settings, then shows
  // them again. An address or target typed that the document's movie could not hold is
  // refused with a message, and nothing is copied; what the document already held passes
  // (its export says so).
  bool apply(TextDocument& document);

  // The movie settings' action behind a selector row (press, release, roll over, roll out).
  static MovieSettings::ActionKind mouseKindOfRow(int row);

  bool onInitDialog() override;
  bool onCommand(int controlId, const WindowMessage& message) override;

  RadioButton& startRadio(int action) { return start_[static_cast<size_t>(action)]; }
  RadioButton& loopRadio(int mode) { return loop_[static_cast<size_t>(mode)]; }
  EditField& pauseField() { return pause_; }
  EditField& loopCountField() { return loopCount_; }
  DropDownList& selector() { return selector_; }
  ActionControls& mouse() { return mouse_; }
  ActionControls& end() { return end_; }
  ToolTip& tooltip() { return tooltip_; }
  int shownMouseRow() const { return shownMouseRow_; }

 private:
  MovieSettings::Action* mouseActionShown();
  MovieSettings::Action* endAction();
  void showAction(ActionControls& controls, const MovieSettings::Action& action);
  void showMouseAction(int row);
  // The controls' changes since the action was shown, into the action.
  void copyAction(const ActionControls& controls, MovieSettings::Action& action) const;
  // What a refused action's controls do: keep the typed text (a dialog that edits it stays
  // open to mend it), or show the stored action again, with the box now or, while a list
  // of the page closes, once it has gone (the box must not open under the list).
  enum class OnRefusal { kKeepTyped, kShowStored, kShowStoredAfterList };
  // Whether the document may take the actions as typed: each one that differs from what
  // the document holds must fit the movie, or its refusal is shown and false returned.
  bool acceptsTyped(
      std::initializer_list<std::pair<MovieSettings::ActionKind, const MovieSettings::Action*>> typed,
      OnRefusal onRefusal);
  void applyTypeRule(ActionControls& controls);
  // userChange: the user picked the row, which is stored at once as the target type.
  void applyTargetRule(ActionControls& controls, bool userChange);
  void enableStartControls();
  void runPopupSettings(bool endAction);

  std::array<RadioButton, 3> start_;
  EditField pause_;
  std::array<RadioButton, 3> loop_;
  EditField loopCount_;
  DropDownList selector_;
  ActionControls mouse_;
  ActionControls end_;
  // What each control showed of the settings: only what the person changed since is
  // copied, so that a value shown otherwise than stored (a pause rounded to hundredths, an
  // address in another spelling, a target the list names) is not changed by looking at it.
  ShownControls shown_;
  ToolTip tooltip_;

  TextDocument* document_ = nullptr;
  int shownMouseRow_ = 0;
};

}  // namespace quillora
