// The generic rows of every effect's settings panel: Apply To with its delay, Display,
// and the "Remove" frame whose Fx Out list chooses the exit effect.
#include <charconv>

#include "engine/EffectPanelRows.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/ui/Dialog.h"
#include "foundation/ui/DropDownList.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/GroupBox.h"
#include "foundation/ui/StaticText.h"

namespace quillora {

namespace {

// The row number is the stored value: readApplySettings puts getCurSel() straight into applyUnit,
// which nextUnitFrame switches on and the XML writer uses as an index. Reordering these strings
// would change what a chosen row means.
constexpr const char* kApplyItems[] = {"Letter", "Word", "Line", "Paragraph", "All"};
// Rows follow the numbering of displayOrder in the same way, so a new order has to be added at the
// same position here and in the XML words.
constexpr const char* kDisplayItems[] = {"Left To Right", "Right To Left", "Middle In",
                                         "Middle Out",    "Middle In LR",  "Middle In RL",
                                         "Middle Out LR", "Middle Out RL", "Random"};

// Ids of the Apply To and Display rows are offsets added to controlIdBase; those of the Remove
// frame are used as they stand, and onOutEffectCommand compares with the bare id.
constexpr int kApplyLabelId = 5900;
constexpr int kApplyListId = 5901;
constexpr int kDelayLabelId = 5902;
constexpr int kSecondsLabelId = 5903;
constexpr int kDelayEditId = 5904;
constexpr int kDisplayLabelId = 5905;
constexpr int kDisplayListId = 5906;
constexpr int kRemoveGroupId = 5907;
constexpr int kOutLabelId = 5908;
constexpr int kOutListId = 5909;
constexpr int kSelectionChange = 1;

}  // namespace

// The arguments are kept because the exit effect's panel is opened later with the same parent and
// context. They are stored before createPanel runs, since addOutEffectControls moves the corner of
// panelRect and a later store would undo that.
void TextEffect::showPanel(Dialog* parent, int context, const Rect& rect) {
  panelParent = parent;
  panelContext = context;
  panelRect = rect;
  createPanel(parent, context, rect);
}

void TextEffect::hidePanel() {
  destroyPanel();
}

// Lays the controls out in one row, each starting from the right edge of the one before. Only y is
// advanced for the caller; x stays at the left margin.
bool TextEffect::addApplyControls(Dialog* parent, int, int& x, int& y, bool withDelay) {
  applyLabel = std::make_unique<StaticText>();
  const Rect labelRect = EffectCommon::controlRect(*applyLabel, x, y, 50);
  applyLabel->create(parent, controlIdBase + kApplyLabelId, labelRect, "Apply To:");
  applyList = std::make_unique<DropDownList>();
  const Rect listRect = EffectCommon::controlRect(*applyList, labelRect.right, y, 90);
  applyList->create(parent, controlIdBase + kApplyListId, listRect, "", 100);
  for (const char* item : kApplyItems) applyList->addString(item);
  applyList->setCurSel(kLetter);

  int bottom = labelRect.bottom + applyLabel->verticalGap();
  if (withDelay) {
    delayLabel = std::make_unique<StaticText>();
    const Rect delayLabelRect =
        EffectCommon::controlRect(*delayLabel, listRect.right + applyList->horizontalGap(), y, 35);
    delayLabel->create(parent, controlIdBase + kDelayLabelId, delayLabelRect, "Delay:");
    delayEdit = std::make_unique<EditField>();
    const Rect editRect = EffectCommon::controlRect(*delayEdit, delayLabelRect.right, y, 50);
    delayEdit->create(parent, controlIdBase + kDelayEditId, editRect, "");
    secondsLabel = std::make_unique<StaticText>();
    const Rect secondsRect =
        EffectCommon::controlRect(*secondsLabel, editRect.right + delayEdit->horizontalGap(), y, 20);
    secondsLabel->create(parent, controlIdBase + kSecondsLabelId, secondsRect, "sec");
    // With a delay the next row starts below the edit field instead of below the label.
    bottom = editRect.bottom + delayEdit->verticalGap();
  }
  // Remembered for the show, read and remove methods, which leave the delay controls alone when
  // the row was built without them.
  delayShown = withDelay;
  y = bottom;
  return true;
}

bool TextEffect::removeApplyControls() {
  applyLabel.reset();
  applyList.reset();
  if (delayShown) {
    delayLabel.reset();
    delayEdit.reset();
    secondsLabel.reset();
  }
  return true;
}

void TextEffect::showApplySettings() {
  if (applyList) {
    applyList->setCurSel(applyUnit);
    panelShown.note(*applyList);
  }
  if (delayShown && delayEdit) {
    // Formatted here rather than through printf: under a desktop locale with a decimal
    // comma the edit would show "0,50", which reads back as 0.
    char text[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for it. A delay of 500
    // ms becomes "0.50".
    const auto end =
        std::to_chars(text, text + sizeof text - 1, applyDelayMs * 0.001, std::chars_format::fixed, 2).ptr;
    *end = '\0';
    delayEdit->setText(text, true);
    panelShown.note(*delayEdit);
  }
}

// A field is taken over only when panelShown reports a change since it was noted. The edit shows
// two decimals, so an untouched delay of 1234 ms, shown as "1.23", is not cut to 1230.
void TextEffect::readApplySettings() {
  if (applyList && panelShown.takeChange(*applyList)) {
    const int selection = applyList->getCurSel();
    // A list without a selection reports a negative row, which is stored as the first one.
    applyUnit = selection < 0 ? 0 : selection;
  }
  if (delayShown && delayEdit && panelShown.takeChange(*delayEdit))
    applyDelayMs = EffectCommon::readSeconds(delayEdit.get());
}

bool TextEffect::addDisplayControls(Dialog* parent, int, int& x, int& y) {
  displayLabel = std::make_unique<StaticText>();
  const Rect labelRect = EffectCommon::controlRect(*displayLabel, x, y, 50);
  displayLabel->create(parent, controlIdBase + kDisplayLabelId, labelRect, "Display:");
  displayList = std::make_unique<DropDownList>();
  const Rect listRect = EffectCommon::controlRect(*displayList, labelRect.right, y, 90);
  displayList->create(parent, controlIdBase + kDisplayListId, listRect, "", 200);
  for (const char* item : kDisplayItems) displayList->addString(item);
  displayList->setCurSel(kLeftToRight);
  y = labelRect.bottom + displayLabel->verticalGap();
  return true;
}

bool TextEffect::removeDisplayControls() {
  displayLabel.reset();
  displayList.reset();
  return true;
}

void TextEffect::showDisplaySettings() {
  if (!displayList) return;
  displayList->setCurSel(displayOrder);
  panelShown.note(*displayList);
}

void TextEffect::readDisplaySettings() {
  if (!displayList || !panelShown.takeChange(*displayList)) return;
  const int selection = displayList->getCurSel();
  displayOrder = selection < 0 ? 0 : selection;
}

// Builds the frame and its list, and leaves x and y inside the frame, below the list, for the rows
// that follow.
bool TextEffect::addOutEffectControls(Dialog* parent, int, int& x, int& y) {
  const int parentWidth = parent ? parent->getWidth() : 0;
  const int parentHeight = parent ? parent->getHeight() : 0;
  removeGroup = std::make_unique<GroupBox>();
  removeGroup->create(parent, kRemoveGroupId, Rect{x, y, parentWidth - 2 * x, parentHeight - 30}, "Remove");
  x += 8;
  y += 20;
  outLabel = std::make_unique<StaticText>();
  const Rect labelRect = EffectCommon::controlRect(*outLabel, x, y, 50);
  outLabel->create(parent, kOutLabelId, labelRect, "Fx Out:");
  outList = std::make_unique<DropDownList>();
  const Rect listRect = EffectCommon::controlRect(*outList, labelRect.right, y, 90);
  outList->create(parent, kOutListId, listRect, "", 200);
  // Row numbers are later passed to the registry as exit effect indices, so the list must keep the
  // order in which it is filled.
  EffectRegistry::instance().fillOutEffectCombo(*outList);
  outList->setCurSel(0);
  y = listRect.bottom + outList->verticalGap();
  // The exit effect's own panel is opened at panelRect, so its corner moves below the Fx Out row;
  // the right and bottom edges stay as showPanel stored them.
  panelRect.left = x;
  panelRect.top = y;
  return true;
}

bool TextEffect::removeOutEffectControls() {
  removeGroup.reset();
  outLabel.reset();
  outList.reset();
  // Only the panel goes away. The exit effect itself stays with its settings.
  if (outEffect) outEffect->destroyPanel();
  return true;
}

void TextEffect::showOutEffectSettings() {
  if (!outEffect || !outList) return;
  // The row is found by the effect's name. An exit that is not in the list gets neither a
  // selection nor a panel.
  const int index = outList->findStringExact(outEffect->name.c_str());
  if (index < 0) return;
  // The next clone taken from the list starts from the item's settings.
  if (TextEffect* prototype = EffectRegistry::instance().outEffect(index)) {
    prototype->copySettings(outEffect.get());
  }
  outList->setCurSel(index);
  // The exit effect takes the owner's flags before its panel is built, here and in
  // replaceOutEffect.
  outEffect->flags = flags;
  outEffect->showPanel(panelParent, panelContext, panelRect);
}

void TextEffect::readOutEffectPanel() {
  if (outEffect) outEffect->readPanel();
}

bool TextEffect::onOutEffectCommand(int controlId, uint32_t message) {
  // The upper 16 bits of the message carry the notification code. False tells the caller that the
  // command was not for this list.
  if (controlId != kOutListId || (message >> 16) != kSelectionChange) return false;
  if (outEffect) {
    // The panel is closed while its effect still exists. The effect is then dropped before the
    // replacement is looked up, so a row that yields no clone leaves the text without an exit
    // effect.
    outEffect->destroyPanel();
    outEffect.reset();
  }
  replaceOutEffect();
  return true;
}

void TextEffect::replaceOutEffect() {
  const int selection = outList ? outList->getCurSel() : -1;
  std::unique_ptr<TextEffect> chosen = EffectRegistry::instance().cloneOutEffect(selection);
  // Without a clone, outEffect is left as the caller had it.
  if (!chosen) return;
  outEffect = std::move(chosen);
  outEffect->flags = flags;
  outEffect->showPanel(panelParent, panelContext, panelRect);
}

}  // namespace quillora
