/*
 * Moves values between a dialog page's controls and the movie settings of a document. Loading
 * fills the controls and notes in shown_ what they showed; storing goes through copyAction, which
 * takes over the controls changed since, and acceptsTyped, which tests the result before it is
 * written. One group of controls serves four mouse actions in turn, so changing the selector
 * stores the action being left before the next is shown. The end type and both target types are
 * written as soon as they are picked. The controls must be attached by onInitDialog before load,
 * and the document is held by a plain pointer that must stay valid while the page uses it.
 */
#include "app/ActionsPage.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/RangeMessage.h"
#include "engine/SwfMovieActions.h"
#include "engine/TextDocument.h"
#include "foundation/util/AppModule.h"
#include "foundation/util/WxText.h"
#include "publish/PopupSettingsDialog.h"

namespace quillora {

namespace {

// The selector's rows and the action types of the two type lists (string-table ids).
constexpr uint32_t kSelectorRows[] = {129, 130, 131, 132};
// The row picked is stored as the action's type number and compared with constants such as
// kGetUrl, so the order of both lists is part of the data. They differ in their last row.
constexpr uint32_t kMouseTypeRows[] = {133, 134, 135, 144};
constexpr uint32_t kEndTypeRows[] = {133, 134, 135, 142};
// The target list: 0 marks a separator line.
constexpr uint32_t kTargetTypeRows[] = {136, 0, 137, 0, 138, 139, 140, 141};

// Looked up by selector row, so the order must stay in step with kSelectorRows.
constexpr MovieSettings::ActionKind kSelectorKinds[] = {MovieSettings::kClick, MovieSettings::kRelease,
                                                        MovieSettings::kOver, MovieSettings::kOut};

std::string actionFieldText(const Control& control) {
  // The buffer has one character more than the reported length, as room for a terminator, and is
  // then cut to the count getText returns.
  std::string text(static_cast<size_t>(control.getTextLength()) + 1, '\0');
  text.resize(static_cast<size_t>(control.getText(text.data(), static_cast<int>(text.size()))));
  return text;
}

// The URL or path as the movie holds it: what the code page lacks is written the way
// addresses carry it, not as "?".
std::string addressFieldText(const Control& control) {
  return addressFromUtf8(control.getUtf8Text());
}

bool isSeparatorRow(int row) {
  // These are the positions of the zeros in kTargetTypeRows. A list without a selection gives -1,
  // which is not a separator, so callers test for negative rows themselves.
  return row == 1 || row == 3;
}

// The name a named target row stands for ("_blank" ... "_top").
const char* targetNameOfRow(int row) {
  // The lookup subtracts kTargetBlank, so there must be one name for each row up to kTargetTop, in
  // that order.
  static constexpr const char* kNames[] = {"_blank", "_parent", "_self", "_top"};
  return row >= MovieSettings::kTargetBlank && row <= MovieSettings::kTargetTop
             ? kNames[row - MovieSettings::kTargetBlank]
             : nullptr;
}

}  // namespace

ActionsPage::ActionsPage() = default;

ActionsPage::~ActionsPage() = default;

MovieSettings::ActionKind ActionsPage::mouseKindOfRow(int row) {
  // Out-of-range rows fall to the nearest end: -1, no selection, gives kClick, and 7 gives kOut.
  return kSelectorKinds[std::clamp(row, 0, 3)];
}

bool ActionsPage::onInitDialog() {
  // The ids run on without gaps, 1038 to 1040 and 1042 to 1044, so i names both the button and the
  // value it stands for in the settings.
  for (int i = 0; i < 3; ++i) {
    attachControl(kPlayAutomaticallyId + i, start_[static_cast<size_t>(i)]);
    attachControl(kPlayOnceId + i, loop_[static_cast<size_t>(i)]);
  }
  attachControl(kPauseId, pause_);
  attachControl(kLoopCountId, loopCount_);
  attachControl(kSelectorId, selector_);
  for (auto [controls, ids] : {std::pair{&mouse_, kMouseIds}, std::pair{&end_, kEndIds}}) {
    attachControl(ids.type, controls->type);
    attachControl(ids.targetLabel, controls->targetLabel);
    attachControl(ids.targetType, controls->targetType);
    attachControl(ids.custom, controls->custom);
    attachControl(ids.targetExpression, controls->targetExpression);
    attachControl(ids.settings, controls->settings);
    attachControl(ids.urlLabel, controls->urlLabel);
    attachControl(ids.url, controls->url);
    attachControl(ids.urlExpression, controls->urlExpression);
    // A separator takes up a row as well, so the list's row numbers equal the positions in
    // kTargetTypeRows, as isSeparatorRow expects.
    for (uint32_t row : kTargetTypeRows) {
      if (row == 0)
        controls->targetType.addSeparator();
      else
        controls->targetType.addStringFromResource(row);
    }
  }
  pause_.setInputFilter(EditField::kUnsignedDecimal);
  loopCount_.setInputFilter(EditField::kDigits);
  for (uint32_t row : kSelectorRows) selector_.addStringFromResource(row);
  for (uint32_t row : kMouseTypeRows) mouse_.type.addStringFromResource(row);
  for (uint32_t row : kEndTypeRows) end_.type.addStringFromResource(row);
  // Keeps the selector in step with shownMouseRow_, which decides whose action the mouse controls
  // hold.
  selector_.setCurSel(shownMouseRow_);

  tooltip_.create(window(), true);
  const struct {
    Control* control;
    uint32_t stringId;
  } tips[] = {
      {&start_[0], 61503}, {&start_[1], 61504},  {&pause_, 61505},   {&start_[2], 61506},  {&loop_[0], 61507},
      {&loop_[1], 61508},  {&loopCount_, 61509}, {&loop_[2], 61510}, {&mouse_.url, 61515}, {&end_.url, 61521},
  };
  for (const auto& tip : tips) tooltip_.addToolFromString(tip.control->window(), tip.stringId);
  return true;
}

MovieSettings::Action* ActionsPage::mouseActionShown() {
  // The pointer leads into the document's own settings, so writing through it changes the document
  // at once. It is null until load or apply has set the document.
  return document_ ? &document_->movieSettings().action(mouseKindOfRow(shownMouseRow_)) : nullptr;
}

MovieSettings::Action* ActionsPage::endAction() {
  return document_ ? &document_->movieSettings().action(MovieSettings::kEnd) : nullptr;
}

bool ActionsPage::load(TextDocument& document) {
  document_ = &document;
  const MovieSettings& settings = document.movieSettings();
  // Clamping makes sure that one button is checked even for a stored value outside the range: 7
  // would check the last one.
  const int start = std::clamp(settings.startAction(), 0, 2);
  for (int i = 0; i < 3; ++i) start_[static_cast<size_t>(i)].setChecked(i == start, true);
  // Stored in milliseconds, shown in seconds: 1234 appears as 1.23. Because an untouched field is
  // not copied back, the stored value does not turn into 1230.
  pause_.setNumber(settings.pauseTime() * 0.001, 0, 2, true);
  const int loop = std::clamp(settings.loopMode(), 0, 2);
  for (int i = 0; i < 3; ++i) loop_[static_cast<size_t>(i)].setChecked(i == loop, true);
  loopCount_.setInt(settings.loopCount(), true);
  enableStartControls();
  // Noted after the controls are filled; an earlier note would make the page's own values look
  // like the person's edits.
  shown_.note({&start_[0], &start_[1], &start_[2], &pause_, &loop_[0], &loop_[1], &loop_[2], &loopCount_});
  showMouseAction(selector_.getCurSel() >= 0 ? selector_.getCurSel() : 0);
  showAction(end_, settings.action(MovieSettings::kEnd));
  return true;
}

void ActionsPage::enableStartControls() {
  pause_.enable(start_[MovieSettings::kPlayAfterPause].isChecked());
  loopCount_.enable(loop_[MovieSettings::kLoopTimes].isChecked());
}

void ActionsPage::showAction(ActionControls& controls, const MovieSettings::Action& action) {
  controls.type.setCurSel(action.type);
  controls.targetType.setCurSel(action.targetType);
  controls.custom.setText(action.target.c_str(), true);
  controls.targetExpression.setChecked(action.targetExpression, true);
  controls.url.setText(action.url.c_str(), true);
  controls.urlExpression.setChecked(action.urlExpression, true);
  // The rule can rewrite the target text and clear its tick to suit the target row. It therefore
  // runs after the stored values are set and before the note, or its rewriting would count as an
  // edit.
  applyTypeRule(controls);
  shown_.note({&controls.type, &controls.targetType, &controls.custom, &controls.targetExpression,
               &controls.url, &controls.urlExpression});
}

void ActionsPage::showMouseAction(int row) {
  // Set first, because mouseActionShown picks the action by this row.
  shownMouseRow_ = std::clamp(row, 0, 3);
  if (MovieSettings::Action* action = mouseActionShown()) showAction(mouse_, *action);
}

void ActionsPage::copyAction(const ActionControls& controls, MovieSettings::Action& action) const {
  // Whatever is left alone keeps the value the caller put in action, so callers start from a copy
  // of the stored one. A list without a selection changes nothing.
  const int type = controls.type.getCurSel();
  if (shown_.changed(controls.type) && type >= 0) action.type = type;
  // An emptied field empties the stored text: a URL must be removable.
  if (shown_.changed(controls.custom)) action.target = actionFieldText(controls.custom);
  if (shown_.changed(controls.targetExpression))
    action.targetExpression = controls.targetExpression.isChecked();
  const int targetType = controls.targetType.getCurSel();
  if (shown_.changed(controls.targetType) && targetType >= 0 && !isSeparatorRow(targetType))
    action.targetType = targetType;
  if (shown_.changed(controls.url)) action.url = addressFieldText(controls.url);
  if (shown_.changed(controls.urlExpression)) action.urlExpression = controls.urlExpression.isChecked();
}

bool ActionsPage::acceptsTyped(
    std::initializer_list<std::pair<MovieSettings::ActionKind, const MovieSettings::Action*>> typed,
    OnRefusal onRefusal) {
  if (!document_) return true;
  const MovieSettings& stored = document_->movieSettings();
  // All typed actions go into the copy before the first is tested, so each is judged in the movie
  // as it would be with the others in place, and the document is not touched.
  MovieSettings candidate = stored;
  for (const auto& [kind, action] : typed) candidate.action(kind) = *action;
  for (const auto& [kind, action] : typed) {
    if (*action == stored.action(kind)) continue;
    // Zero means accepted; another value is the text id for the message. The first refusal ends
    // the check, so one message appears even if both actions are refused.
    const uint32_t refusal = swfActionRefusal(candidate, kind, document_->swfExportVersion());
    if (refusal == 0) continue;
    // The old value comes back, as a refused number's does.
    if (onRefusal != OnRefusal::kKeepTyped) {
      // A mouse action is shown again only if its row is on display; otherwise the controls would
      // hold one action's values under another's name.
      if (kind == MovieSettings::kEnd)
        showAction(end_, stored.action(kind));
      else if (kind == mouseKindOfRow(shownMouseRow_))
        showAction(mouse_, stored.action(kind));
    }
    if (onRefusal == OnRefusal::kShowStoredAfterList) {
      // The call runs after the current event, when the page may be gone already; the weak
      // reference is then null and no message is shown.
      wxWeakRef<wxWindow> page = window();
      wxTheApp->CallAfter([page, refusal] {
        if (page) showInvalidInputMessage(page.get(), refusal);
      });
    } else {
      showInvalidInputMessage(window(), refusal);
    }
    return false;
  }
  return true;
}

bool ActionsPage::apply(TextDocument& document) {
  document_ = &document;
  MovieSettings& settings = document.movieSettings();
  const MovieSettings::ActionKind shown = mouseKindOfRow(shownMouseRow_);
  // Both actions are edited as copies and checked before the first setter runs, so a refusal
  // leaves no half-applied page.
  MovieSettings::Action mouse = settings.action(shown);
  copyAction(mouse_, mouse);
  MovieSettings::Action end = settings.action(MovieSettings::kEnd);
  copyAction(end_, end);
  if (!acceptsTyped({{shown, &mouse}, {MovieSettings::kEnd, &end}}, OnRefusal::kShowStored)) return false;
  // A new choice alters two buttons of a group, so the group is asked as a whole, and the loop
  // then stores the index of the checked one.
  const bool startChanged = shown_.changed({&start_[0], &start_[1], &start_[2]});
  const bool loopChanged = shown_.changed({&loop_[0], &loop_[1], &loop_[2]});
  for (int i = 0; i < 3; ++i) {
    if (startChanged && start_[static_cast<size_t>(i)].isChecked()) settings.setStartAction(i);
    if (loopChanged && loop_[static_cast<size_t>(i)].isChecked()) settings.setLoopMode(i);
  }
  // Digits and a point only; a number too large for the milliseconds is held at the top
  // rather than wrapped round.
  const double pauseMs = pause_.getDouble() * 1000.0;
  // The comparison is made in double because casting a value beyond int32_t is undefined: 3000000
  // seconds make 3000000000 ms, above 2147483647, and that limit is stored. 1.25 seconds become
  // 1250.
  const double maxMs = std::numeric_limits<int32_t>::max();
  if (shown_.changed(pause_))
    settings.setPauseTime(pauseMs >= maxMs ? std::numeric_limits<int32_t>::max()
                          : pauseMs > 0.0  ? static_cast<int32_t>(pauseMs)
                                           : 0);
  if (shown_.changed(loopCount_)) settings.setLoopCount(loopCount_.getInt());
  settings.action(shown) = mouse;
  settings.action(MovieSettings::kEnd) = end;
  // What is compared next is what the settings now hold.
  load(document);
  return true;
}

void ActionsPage::applyTypeRule(ActionControls& controls) {
  const int type = controls.type.getCurSel();
  const bool shown = type == MovieSettings::kGetUrl || type == MovieSettings::kLoadMovie;
  for (Control* c :
       std::initializer_list<Control*>{&controls.targetLabel, &controls.targetType, &controls.urlLabel,
                                       &controls.url, &controls.urlExpression})
    c->show(shown);
  if (shown) {
    // The type changed, not the target, so the target row is brought to the screen without being
    // written to the document.
    applyTargetRule(controls, false);
  } else {
    // These three also depend on the target row, so applyTargetRule decides about them while the
    // group is visible.
    controls.custom.hide();
    controls.targetExpression.hide();
    controls.settings.hide();
  }
}

void ActionsPage::applyTargetRule(ActionControls& controls, bool userChange) {
  // The address of the group tells which stored action belongs to it. Without a document the
  // result is null, and a separator row falls back to kTargetBlank.
  MovieSettings::Action* action = &controls == &end_ ? endAction() : mouseActionShown();
  int row = controls.targetType.getCurSel();
  if (isSeparatorRow(row) || row < 0) {
    // A separator line is not a target: the list goes back to the stored one.
    row = action && !isSeparatorRow(action->targetType) ? action->targetType : MovieSettings::kTargetBlank;
    controls.targetType.setCurSel(row);
    // Falling back is not a choice of the person, so nothing is stored below.
    userChange = false;
  }
  if (row == MovieSettings::kTargetCustom) {
    controls.custom.show(true);
    controls.targetExpression.show(true);
    controls.settings.hide();
  } else {
    controls.custom.hide();
    controls.targetExpression.setChecked(false, true);
    controls.targetExpression.hide();
    controls.settings.show(row == MovieSettings::kTargetPopup);
    // This text is not noted here. After a pick by the person it counts as changed, and copyAction
    // later stores the name as the target.
    if (const char* name = targetNameOfRow(row)) controls.custom.setText(name, true);
  }
  if (userChange && action) {
    // Stored and noted together, so that copyAction does not take the row for a pending edit;
    // edits in the other controls stay pending.
    action->targetType = row;
    shown_.note(controls.targetType);
  }
}

void ActionsPage::runPopupSettings(bool forEnd) {
  MovieSettings::Action* action = forEnd ? endAction() : mouseActionShown();
  if (!action) return;
  PopupSettingsDialog dialog(action->popup);
  // The link the movie opens carries the window's settings around the address typed.
  const MovieSettings::ActionKind kind = forEnd ? MovieSettings::kEnd : mouseKindOfRow(shownMouseRow_);
  // The test joins the action as it was when the dialog opened, the page's edits not yet applied,
  // and the pop-up settings just entered. It works on a copy, so it judges without storing
  // anything. Capturing this is sound because the dialog runs and ends within this method.
  dialog.accepts = [this, kind, forEnd, stored = *action](const PopupSettings& popup) {
    MovieSettings::Action typed = stored;
    copyAction(forEnd ? end_ : mouse_, typed);
    typed.popup = popup;
    return acceptsTyped({{kind, &typed}}, OnRefusal::kKeepTyped);
  };
  dialog.doModal(AppModule::instance(), PopupSettingsDialog::kTemplateId, window(), 0);
}

bool ActionsPage::onCommand(int controlId, const WindowMessage& message) {
  // The high word holds the notification code. A code that a control's case does not expect
  // returns false, which leaves the message unhandled.
  const int code = hiWord(message.wParam);
  switch (controlId) {
    case kPlayAutomaticallyId:
    case kPlayAfterPauseId:
    case kStopOnFirstFrameId:
      if (code != BN_CLICKED) return false;
      // The whole group is set from the id: for 1039 the button at index 1 is checked and the
      // other two are cleared.
      for (int i = 0; i < 3; ++i)
        start_[static_cast<size_t>(i)].setChecked(kPlayAutomaticallyId + i == controlId, true);
      enableStartControls();
      return true;
    case kPlayOnceId:
    case kLoopId:
    case kPlayForeverId:
      if (code != BN_CLICKED) return false;
      for (int i = 0; i < 3; ++i)
        loop_[static_cast<size_t>(i)].setChecked(kPlayOnceId + i == controlId, true);
      enableStartControls();
      return true;
    case kSelectorId: {
      if (code != CBN_SELCHANGE) return false;
      const int row = selector_.getCurSel();
      // Picking the row already shown must not load it again, since that would overwrite edits not
      // yet stored.
      if (row >= 0 && row != shownMouseRow_) {
        if (MovieSettings::Action* action = mouseActionShown()) {
          // The same controls are about to show another action, so the edits of the row being left
          // must reach the document now or be lost.
          MovieSettings::Action typed = *action;
          copyAction(mouse_, typed);
          // The row of a refused address stays shown, with its stored address back.
          if (!acceptsTyped({{mouseKindOfRow(shownMouseRow_), &typed}}, OnRefusal::kShowStoredAfterList)) {
            selector_.setCurSel(shownMouseRow_);
            return true;
          }
          *action = typed;
        }
        showMouseAction(row);
      }
      return true;
    }
    case kMouseIds.type:
      if (code != CBN_SELCHANGE) return false;
      applyTypeRule(mouse_);
      return true;
    case kEndIds.type:
      if (code != CBN_SELCHANGE) return false;
      // The end type is written at once and noted as shown, while a mouse type waits for
      // copyAction, on a change of row or in apply. An empty selection is not stored.
      if (MovieSettings::Action* action = endAction(); action && end_.type.getCurSel() >= 0) {
        action->type = end_.type.getCurSel();
        shown_.note(end_.type);
      }
      applyTypeRule(end_);
      return true;
    case kMouseIds.targetType:
      if (code != CBN_SELCHANGE) return false;
      applyTargetRule(mouse_, true);
      return true;
    case kEndIds.targetType:
      if (code != CBN_SELCHANGE) return false;
      applyTargetRule(end_, true);
      return true;
    case kMouseIds.settings:
    case kEndIds.settings:
      if (code != BN_CLICKED) return false;
      runPopupSettings(controlId == kEndIds.settings);
      return true;
    case kMouseIds.targetExpression:
    case kMouseIds.urlExpression:
    case kEndIds.targetExpression:
    case kEndIds.urlExpression:
      // The ticks need no action here, because copyAction reads them when the action is stored.
      return code == BN_CLICKED;
    default:
      return false;
  }
}

}  // namespace quillora
