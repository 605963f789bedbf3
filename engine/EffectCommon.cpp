#include "engine/EffectCommon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/FontManager.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/RemoveObject2Tag.h"
#include "swf/SwfMatrix.h"
#include "swf/actions/ActionPush.h"
#include "swf/actions/SimpleActions.h"

namespace quillora {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();

// Unsigned decimal numbers only.
constexpr int kUnsignedDecimalFilter = 6;
// Digits only.
constexpr int kDigitsFilter = 4;
// Signed integers only.
constexpr int kSignedIntegerFilter = 3;
constexpr int kColorLabelId = 6003;
constexpr int kColorButtonId = 6004;
constexpr int kSecondColorButtonId = 6006;

Rect placed(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

// The speed row at (x, y), its ids from firstId (label, edit, "sec"); the row's bottom edge.
int addSpeedRow(Dialog* parent, int x, int y, EffectCommon::SpeedRow& row, bool filtered, bool withSeconds,
                int firstId = EffectCommon::kSpeedLabelId, const char* caption = "Speed:") {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*row.label, x, y, 40);
  row.label->create(parent, firstId, labelRect, caption);
  row.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*row.edit, labelRect.right + row.label->horizontalGap(), y, 50);
  row.edit->create(parent, firstId + 1, editRect, "");
  if (filtered) row.edit->setInputFilter(kUnsignedDecimalFilter);
  int bottom = editRect.bottom;
  if (withSeconds) {
    row.seconds = std::make_unique<StaticText>();
    const Rect secondsRect = placed(*row.seconds, editRect.right + row.edit->horizontalGap(), y, 20);
    row.seconds->create(parent, firstId + 2, secondsRect, "sec");
    bottom = std::max(bottom, secondsRect.bottom);
  }
  return bottom;
}

// A labelled edit at (x, y) with the second-parameter ids; the row's bottom edge. A filter
// of 0 leaves the edit open to any text. right, when given, receives the edit's right edge.
int addValueRow(Dialog* parent, int x, int y, EffectCommon::ValueRow& row, const char* text, int labelWidth,
                int editWidth, int filter, int* right = nullptr, int labelId = EffectCommon::kSecondLabelId) {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*row.label, x, y, labelWidth);
  row.label->create(parent, labelId, labelRect, text);
  row.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*row.edit, labelRect.right + row.label->horizontalGap(), y, editWidth);
  row.edit->create(parent, labelId + 1, editRect, "");
  if (filter != 0) row.edit->setInputFilter(filter);
  if (right != nullptr) *right = editRect.right;
  return std::max(labelRect.bottom, editRect.bottom);
}

// The rows common to the speed panels: generic rows, the speed row, then what extra adds
// below it (returning the new bottom), then Fx Out outGap below the last row.
template <class Extra>
bool speedPanel(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                EffectCommon::SpeedRow& row, bool filtered, int outGap, Extra extra,
                const char* caption = "Speed:", bool applyRows = true) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = rect.top;
  if (applyRows) effect.addApplyControls(parent, context, x, y, true);
  effect.addDisplayControls(parent, context, x, y);
  int bottom = addSpeedRow(parent, x, y, row, filtered, true, EffectCommon::kSpeedLabelId, caption);
  bottom = extra(x, bottom + row.seconds->verticalGap());
  x = rect.left;
  y = bottom + outGap;
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

// An exit panel's generic rows (unless the entrance works on the whole text), then its
// speed row with ids from 6100; the speed row's bottom edge.
int addExitSpeedRows(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                     EffectCommon::SpeedRow& speed, int firstId = EffectCommon::kExitSpeedLabelId) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = rect.top;
  if ((effect.flags & TextEffect::kWholeText) == 0) {
    effect.addApplyControls(parent, context, x, y, true);
    effect.addDisplayControls(parent, context, x, y);
  }
  return addSpeedRow(parent, rect.left, y, speed, true, true, firstId);
}

int32_t saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp(value, kMinInt, kMaxInt));
}

}  // namespace

int32_t EffectCommon::times(int64_t value, int64_t factor) {
  // Speeds come from files and edits: a huge one saturates instead of wrapping negative.
  return saturate(value * factor);
}

bool EffectCommon::onCommand(TextEffect& effect, int controlId, uint32_t message) {
  return effect.onOutEffectCommand(controlId, message);
}

int32_t EffectCommon::durationFramesFromSpeed(const TextEffect& effect, int32_t speed) {
  return effect.msToFrames(speed);
}
int32_t EffectCommon::durationFramesTwiceSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 2);
}
int32_t EffectCommon::durationFramesSpeedPlusOne(const TextEffect& effect, int32_t speed) {
  return saturate(int64_t{effect.msToFrames(speed)} + 1);
}
int32_t EffectCommon::durationFramesFourTimesSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 4);
}
int32_t EffectCommon::durationFramesSixTimesSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 6);
}
int32_t EffectCommon::durationFramesFiveTimesSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 5);
}
int32_t EffectCommon::durationFramesThriceSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 3);
}
int32_t EffectCommon::durationFramesCyberBoxes(const TextEffect& effect, int32_t speed) {
  return saturate(int64_t{times(effect.msToFrames(speed) / 3, 7)} + 1);
}
int32_t EffectCommon::durationMsCyberBoxes(int32_t speed) {
  return saturate(int64_t{times(speed / 3, 7)} + 1);
}
int32_t EffectCommon::durationFramesFromSecondSpeed(const TextEffect& effect, int32_t second) {
  return effect.msToFrames(second);
}
int32_t EffectCommon::durationFramesOfTwiceSpeed(const TextEffect& effect, int32_t speed) {
  return effect.msToFrames(int64_t{speed} * 2);
}
int32_t EffectCommon::durationFramesStairs(const TextEffect& effect, int32_t speed) {
  const int64_t f = effect.msToFrames(speed);
  return saturate(f + 4 * (f / 2));
}

int32_t EffectCommon::durationMsSprint(int32_t speed, int32_t second) {
  return saturate(int64_t{speed} + 2 * int64_t{second});
}
int32_t EffectCommon::durationMsStairs(int32_t speed) {
  return saturate(int64_t{speed} + 4 * (int64_t{speed} / 2));
}

void EffectCommon::showSeconds(EditField* edit, int32_t ms) {
  if (edit == nullptr) return;
  // Not printf: a decimal-comma locale would show "1,00", which reads back as 1.
  char text[48];
  const auto end = std::to_chars(text, text + sizeof text - 1, ms * 0.001, std::chars_format::fixed, 2).ptr;
  *end = '\0';
  edit->setText(text, true);
}

int32_t EffectCommon::readSeconds(const EditField* edit) {
  if (edit == nullptr) return 0;
  const double ms = std::trunc(edit->getDouble() * 1000.0);
  if (!(ms > 0.0)) return 0;  // also NaN; the edit takes no sign
  if (ms >= static_cast<double>(kMaxInt)) return static_cast<int32_t>(kMaxInt);
  return static_cast<int32_t>(ms);
}

bool EffectCommon::createPanelGenericOnly(TextEffect& effect, Dialog* parent, int context, const Rect& rect) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = rect.top;
  effect.addApplyControls(parent, context, x, y, true);
  effect.addDisplayControls(parent, context, x, y);
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

void EffectCommon::updatePanelGenericOnly(TextEffect& effect) {
  effect.showApplySettings();
  effect.showDisplaySettings();
  effect.showOutEffectSettings();
}

void EffectCommon::updatePanelSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  updatePanelGenericOnly(effect);
  showSeconds(speedEdit, speed);
}

bool EffectCommon::readPanelGenericOnly(TextEffect& effect) {
  effect.readApplySettings();
  effect.readDisplaySettings();
  effect.readOutEffectPanel();
  return true;
}

bool EffectCommon::readPanelSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed) {
  readPanelGenericOnly(effect);
  if (speedEdit != nullptr) speed = readSeconds(speedEdit);
  return true;
}

bool EffectCommon::readPanelSpeedDelay(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                       const EditField* delayEdit, int32_t& delay) {
  readPanelSpeed(effect, speedEdit, speed);
  if (delayEdit != nullptr) delay = readSeconds(delayEdit);
  return true;
}

bool EffectCommon::destroyPanelGenericOnly(TextEffect& effect) {
  effect.removeApplyControls();
  effect.removeDisplayControls();
  effect.removeOutEffectControls();
  return true;
}

EffectCommon::SpeedRow::SpeedRow() = default;
EffectCommon::SpeedRow::~SpeedRow() = default;
void EffectCommon::SpeedRow::destroy() {
  label.reset();
  edit.reset();
  seconds.reset();
}
EffectCommon::ColorRow::ColorRow() = default;
EffectCommon::ColorRow::~ColorRow() = default;
void EffectCommon::ColorRow::destroy() {
  label.reset();
  button.reset();
}
EffectCommon::ValueRow::ValueRow() = default;
EffectCommon::ValueRow::~ValueRow() = default;
void EffectCommon::ValueRow::destroy() {
  label.reset();
  edit.reset();
}

bool EffectCommon::createPanelSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                    SpeedRow& speed) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [](int, int y) { return y; });
}

bool EffectCommon::createPanelSpeedFiltered(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                            SpeedRow& speed) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [](int, int y) { return y; });
}

bool EffectCommon::createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  return speedPanel(effect, parent, context, rect, speed, true, 20, [](int, int y) { return y; });
}

bool EffectCommon::createPanelSpeedOnlyC(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  return createPanelSpeedFiltered(effect, parent, context, rect, speed);
}

bool EffectCommon::destroyPanelSpeedOnlyC(TextEffect& effect, SpeedRow& speed) {
  return destroyPanelSpeed(effect, speed);
}

// "Color:" and its button right after it at (x, y); the row's bottom edge.
int addColorRow(Dialog* parent, int x, int y, EffectCommon::ColorRow& color) {
  color.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*color.label, x, y, 40);
  color.label->create(parent, kColorLabelId, labelRect, "Color:");
  color.button = std::make_unique<ColorButton>();
  const Rect buttonRect = placed(*color.button, labelRect.right, y, 32);
  color.button->create(parent, kColorButtonId, buttonRect, "");
  return std::max(labelRect.bottom, buttonRect.bottom);
}

bool EffectCommon::createPanelSpeedColor(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ColorRow& color, bool filtered) {
  return speedPanel(effect, parent, context, rect, speed, filtered, 8,
                    [&](int x, int y) { return addColorRow(parent, x, y, color); });
}

bool EffectCommon::createPanelSpeedColorNoApply(TextEffect& effect, Dialog* parent, int context,
                                                const Rect& rect, SpeedRow& speed, ColorRow& color) {
  return speedPanel(
      effect, parent, context, rect, speed, true, 20,
      [&](int x, int y) { return addColorRow(parent, x, y, color); }, "Speed:", false);
}

bool EffectCommon::createPanelSpeedColorValue(TextEffect& effect, Dialog* parent, int context,
                                              const Rect& rect, SpeedRow& speed, ColorRow& color,
                                              ValueRow& value, const char* label, int labelWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect{labelRect.right, y, labelRect.right + 32, labelRect.bottom};
    color.button->create(parent, kColorButtonId, buttonRect, "");
    const int bottom = addValueRow(parent, buttonRect.right + color.button->horizontalGap(), y, value, label,
                                   labelWidth, 50, 0, nullptr, kColorButtonId + 1);
    return std::max(bottom, buttonRect.bottom);
  });
}

bool EffectCommon::createPanelSpeedColorB(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                          SpeedRow& speed, ColorRow& color, std::unique_ptr<CheckBox>* check,
                                          const char* caption, int checkWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 20, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect = placed(*color.button, labelRect.right, y, 32);
    color.button->create(parent, kColorButtonId, buttonRect, "");
    int bottom = std::max(labelRect.bottom, buttonRect.bottom);
    if (check != nullptr) {
      *check = std::make_unique<CheckBox>();
      const Rect box = placed(**check, buttonRect.right + color.button->horizontalGap(), y, checkWidth);
      (*check)->create(parent, kColorButtonId + 1, box, caption);
      bottom = std::max(bottom, box.bottom);
    }
    return bottom;
  });
}

bool EffectCommon::createPanelSpeedTwoColors(TextEffect& effect, Dialog* parent, int context,
                                             const Rect& rect, SpeedRow& speed, ColorRow& color,
                                             std::unique_ptr<ColorButton>& second, bool filtered) {
  return speedPanel(effect, parent, context, rect, speed, filtered, 8, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect = placed(*color.button, labelRect.right, y, 32);
    color.button->create(parent, kColorButtonId, buttonRect, "");
    second = std::make_unique<ColorButton>();
    const Rect secondRect = placed(*second, buttonRect.right + color.button->horizontalGap(), y, 32);
    second->create(parent, kSecondColorButtonId, secondRect, "");
    return std::max({labelRect.bottom, buttonRect.bottom, secondRect.bottom});
  });
}

bool EffectCommon::createPanelWholeTextSpeed(TextEffect& effect, Dialog* parent, int context,
                                             const Rect& rect, SpeedRow& speed) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = addSpeedRow(parent, rect.left, rect.top, speed, true, false) + 20;
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

// Parameter sets of the letter-tween effects.

bool EffectCommon::createPanelSpeedOnlyA(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  effect.panelParent = parent;
  effect.panelContext = context;
  addSpeedRow(parent, rect.left, rect.top, speed, true, false);
  effect.updatePanel();
  return true;
}

bool EffectCommon::destroyPanelSpeedOnlyA(SpeedRow& speed) {
  speed.destroy();
  return true;
}

bool EffectCommon::createPanelSpeedOnlyB(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  effect.panelParent = parent;
  effect.panelContext = context;
  addSpeedRow(parent, rect.left, rect.top, speed, false, true);
  effect.updatePanel();
  return true;
}

bool EffectCommon::destroyPanelSpeedOnlyB(SpeedRow& speed) {
  speed.destroy();
  return true;
}

void EffectCommon::updatePanelSpeedOnly(EditField* speedEdit, int32_t speed) {
  showSeconds(speedEdit, speed);
}

bool EffectCommon::readPanelSpeedOnly(const EditField* speedEdit, int32_t& speed) {
  if (speedEdit != nullptr) speed = readSeconds(speedEdit);
  return true;
}

bool EffectCommon::createPanelSecondSpeedDistance(TextEffect& effect, Dialog* parent, int context,
                                                  const Rect& rect, SpeedRow& speed, ValueRow& distance) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, distance, "Distance:", 50, 50, 0);
  });
}

bool EffectCommon::createPanelSway(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                   SpeedRow& speed, ValueRow& count) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, count, "Count:", 40, 40, kDigitsFilter);
  });
}

bool EffectCommon::createPanelSpeedValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, bool speedFiltered, ValueRow& value,
                                         const char* label, int labelWidth, int editWidth, bool digitsOnly) {
  return speedPanel(effect, parent, context, rect, speed, speedFiltered, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, value, label, labelWidth, editWidth, digitsOnly ? kDigitsFilter : 0);
  });
}

bool EffectCommon::createPanelCyberBoxes(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ValueRow& distance) {
  return createPanelSpeedValue(effect, parent, context, rect, speed, true, distance, "Travel Distance:", 90,
                               50, true);
}

bool EffectCommon::createPanelSpeedDecimal(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                           SpeedRow& speed, ValueRow& value, const char* label,
                                           int labelWidth, int editWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, value, label, labelWidth, editWidth, kUnsignedDecimalFilter);
  });
}

bool EffectCommon::createPanelSpeedTwoValues(TextEffect& effect, Dialog* parent, int context,
                                             const Rect& rect, SpeedRow& speed, bool speedFiltered,
                                             ValueRow& first, const char* firstLabel, int firstLabelWidth,
                                             int firstFilter, ValueRow& second, const char* secondLabel,
                                             int secondLabelWidth, int secondFilter) {
  return speedPanel(effect, parent, context, rect, speed, speedFiltered, 8, [&](int x, int y) {
    int right = x;
    const int firstBottom = addValueRow(parent, x, y, first, firstLabel, firstLabelWidth, 40, firstFilter,
                                        &right, kSecondLabelId);
    const int secondBottom = addValueRow(parent, right + first.edit->horizontalGap(), y, second, secondLabel,
                                         secondLabelWidth, 40, secondFilter, nullptr, kSecondLabelId + 2);
    return std::max(firstBottom, secondBottom);
  });
}

bool EffectCommon::createPanelSpeedSeconds(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                           SpeedRow& speed, SpeedRow& second, const char* label,
                                           int labelWidth) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [&](int x, int y) {
    second.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*second.label, x, y, labelWidth);
    second.label->create(parent, kSecondLabelId, labelRect, label);
    second.edit = std::make_unique<EditField>();
    const Rect editRect = placed(*second.edit, labelRect.right + second.label->horizontalGap(), y, 50);
    second.edit->create(parent, kSecondControlId, editRect, "");
    second.seconds = std::make_unique<StaticText>();
    const Rect secondsRect = placed(*second.seconds, editRect.right + second.edit->horizontalGap(), y, 20);
    second.seconds->create(parent, kSecondControlId + 1, secondsRect, "sec");
    return std::max({labelRect.bottom, editRect.bottom, secondsRect.bottom});
  });
}

bool EffectCommon::createPanelSpeedCheck(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, std::unique_ptr<CheckBox>& check,
                                         const char* caption) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [&](int x, int y) {
    check = std::make_unique<CheckBox>();
    const Rect box = placed(*check, x, y, 100);
    check->create(parent, kSecondLabelId, box, caption);
    return box.bottom;
  });
}

bool EffectCommon::createPanelSpeedValueClockwise(TextEffect& effect, Dialog* parent, int context,
                                                  const Rect& rect, SpeedRow& speed, ValueRow& value,
                                                  const char* label, int labelWidth, int editWidth,
                                                  std::unique_ptr<CheckBox>& check) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [&](int x, int y) {
    int right = x;
    const int bottom = addValueRow(parent, x, y, value, label, labelWidth, editWidth, 0, &right);
    check = std::make_unique<CheckBox>();
    const Rect box = placed(*check, right + value.edit->horizontalGap(), y, 80);
    check->create(parent, kClockwiseCheckId, box, "Clockwise");
    return std::max(bottom, box.bottom);
  });
}

bool EffectCommon::createPanelDistanceBeforeSpeed(TextEffect& effect, Dialog* parent, int context,
                                                  const Rect& rect, ValueRow& distance, SpeedRow& speed) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = rect.top;
  effect.addApplyControls(parent, context, x, y, true);
  effect.addDisplayControls(parent, context, x, y);
  int right = x;
  int bottom =
      addValueRow(parent, x, y, distance, "Distance:", 50, 50, kDigitsFilter, &right, kDistanceFirstLabelId);
  bottom = std::max(bottom, addSpeedRow(parent, right + distance.edit->horizontalGap(), y, speed, true, true,
                                        kDistanceFirstSpeedLabelId));
  x = rect.left;
  y = bottom + speed.seconds->verticalGap();
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

bool EffectCommon::destroyPanelTwoParams(TextEffect& effect, SpeedRow& speed, ValueRow& second) {
  destroyPanelSpeed(effect, speed);
  second.destroy();
  return true;
}

bool EffectCommon::createPanelShadowTrail(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                          SpeedRow& speed, ValueRow& count, ValueRow& x, ValueRow& y) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int left, int top) {
    const int countBottom = addValueRow(parent, left, top, count, "Max Shadows:", 80, 50, kDigitsFilter);
    const int row = countBottom + count.edit->verticalGap();
    int right = left;
    const int xBottom =
        addValueRow(parent, left, row, x, "Start X:", 45, 40, kSignedIntegerFilter, &right, 6005);
    const int yBottom = addValueRow(parent, right + x.edit->horizontalGap(), row, y, "Start Y:", 45, 40,
                                    kSignedIntegerFilter, nullptr, 6007);
    return std::max(xBottom, yBottom);
  });
}

bool EffectCommon::createPanelSwayTravel(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ValueRow& count, ValueRow* x, ValueRow& y) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int left, int top) {
    const int countBottom = addValueRow(parent, left, top, count, "Count:", 40, 40, kDigitsFilter);
    const int row = countBottom + count.edit->verticalGap();
    int right = left;
    int xBottom = row;
    int yLeft = left;
    if (x != nullptr) {
      xBottom = addValueRow(parent, left, row, *x, "X Travel:", 50, 40, kDigitsFilter, &right, 6005);
      yLeft = right + x->edit->horizontalGap();
    }
    const int yBottom = addValueRow(parent, yLeft, row, y, "Y Travel:", 50, 40, kDigitsFilter, nullptr, 6007);
    return std::max(xBottom, yBottom);
  });
}

bool EffectCommon::createPanelLiftShadow(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ValueRow& x, ValueRow& y, ColorRow& color) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int left, int top) {
    int right = left;
    const int xBottom =
        addValueRow(parent, left, top, x, "X Offset:", 50, 50, kSignedIntegerFilter, &right, 6003);
    const int yBottom = addValueRow(parent, right + x.edit->horizontalGap(), top, y, "Y Offset:", 50, 50,
                                    kSignedIntegerFilter, nullptr, 6005);
    const int row = std::max(xBottom, yBottom) + x.edit->verticalGap();
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, left, row, 40);
    color.label->create(parent, 6007, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect = placed(*color.button, labelRect.right, row, 32);
    color.button->create(parent, 6008, buttonRect, "");
    return std::max(labelRect.bottom, buttonRect.bottom);
  });
}

bool EffectCommon::destroyPanelShadow(TextEffect& effect, SpeedRow& speed, ValueRow& x, ValueRow& y,
                                      ColorRow& color) {
  destroyPanelSpeed(effect, speed);
  x.destroy();
  y.destroy();
  color.destroy();
  return true;
}

bool EffectCommon::writeXmlSecondFadeSpeedDistance(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                                   int32_t distance) {
  writeXmlFadeSpeed(effect, out, speed);
  out.writeRaw("\" distance=\"").writeLong(distance);
  return true;
}

bool EffectCommon::writeXmlSpeedSwayCount(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                          int32_t count) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" sway_count=\"").writeLong(count);
  return true;
}

bool EffectCommon::readXmlSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed) {
  readXmlGenericOnly(effect, attributes);
  // The speed edit takes unsigned decimals only.
  readXmlInt(attributes, "speed", speed, 0, static_cast<int32_t>(kMaxInt));
  return true;
}

int32_t EffectCommon::fontSizePoints(const TextEffect& effect) {
  return effect.itemSource != nullptr ? effect.itemSource->font.font.getSize() : 0;
}

bool EffectCommon::readXmlFadeSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed) {
  readXmlGenericOnly(effect, attributes);
  readXmlInt(attributes, "fade_speed", speed, 0, static_cast<int32_t>(kMaxInt));
  return true;
}

int32_t EffectCommon::durationFramesSway(const TextEffect& effect, int32_t speed, int32_t count) {
  return times(times(effect.msToFrames(speed), count), 4);
}

int32_t EffectCommon::durationMsSway(int32_t speed, int32_t count) {
  return times(times(speed, count), 4);
}

void EffectCommon::updatePanelSpeedInt(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                       EditField* edit, int32_t value) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (edit != nullptr) edit->setInt(value, true);
}

void EffectCommon::updatePanelSpeedDecimal(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                           EditField* edit, double value) {
  updatePanelSpeed(effect, speedEdit, speed);
  showDecimal(edit, value);
}

void EffectCommon::updatePanelSpeedColor(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                         ColorButton* button, uint32_t color) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (button != nullptr) button->setColor(color, true);
}

void EffectCommon::updatePanelSpeedDelay(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                         EditField* delayEdit, int32_t delay) {
  updatePanelSpeed(effect, speedEdit, speed);
  showSeconds(delayEdit, delay);
}

void EffectCommon::updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  effect.showOutEffectSettings();
  showSeconds(speedEdit, speed);
}

bool EffectCommon::readPanelSpeedInt(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                     const EditField* edit, int32_t& value) {
  readPanelSpeed(effect, speedEdit, speed);
  if (edit != nullptr) value = edit->getInt();
  return true;
}

bool EffectCommon::readPanelSpeedColor(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                       const ColorButton* button, uint32_t& color) {
  readPanelSpeed(effect, speedEdit, speed);
  if (button != nullptr) color = button->getColor();
  return true;
}

bool EffectCommon::readPanelSpeedScale(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                       const EditField* edit, double& value) {
  readPanelSpeed(effect, speedEdit, speed);
  if (edit != nullptr) value = edit->getDouble();
  return true;
}

bool EffectCommon::readPanelWholeTextSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed) {
  effect.readOutEffectPanel();
  if (speedEdit != nullptr) speed = readSeconds(speedEdit);
  return true;
}

bool EffectCommon::destroyPanelSpeed(TextEffect& effect, SpeedRow& speed) {
  destroyPanelGenericOnly(effect);
  speed.destroy();
  return true;
}

bool EffectCommon::destroyPanelWholeTextSpeed(TextEffect& effect, SpeedRow& speed) {
  effect.removeOutEffectControls();
  speed.destroy();
  return true;
}

bool EffectCommon::readXmlGenericOnly(TextEffect& effect, const XmlNode& attributes) {
  effect.readApplyXml(attributes);
  effect.readDisplayXml(attributes);
  return true;
}

bool EffectCommon::writeXmlGenericOnly(const TextEffect& effect, XmlWriter& out) {
  effect.writeApplyXml(out);
  effect.writeDisplayXml(out);
  return true;
}

bool EffectCommon::writeXmlSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed) {
  writeXmlGenericOnly(effect, out);
  out.writeRaw("\" speed=\"").writeLong(speed);
  return true;
}

bool EffectCommon::writeXmlSpeedDistance(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                         int32_t distance) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" distance=\"").writeLong(distance);
  return true;
}

bool EffectCommon::writeXmlFadeSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed) {
  writeXmlGenericOnly(effect, out);
  out.writeRaw("\" fade_speed=\"").writeLong(speed);
  return true;
}

bool EffectCommon::writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                          uint32_t scanColor) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" scan_color=\"").writeUnsignedLong(scanColor);
  return true;
}

bool EffectCommon::writeXmlSpeedOnly(XmlWriter& out, int32_t speed) {
  out.writeRaw("\" speed=\"").writeLong(speed);
  return true;
}

void EffectCommon::writeXmlInt(XmlWriter& out, const char* name, int32_t value) {
  out.writeRaw("\" ").writeRaw(name).writeRaw("=\"").writeLong(value);
}

void EffectCommon::readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low,
                              int32_t high) {
  XmlNode node;
  if (attributes.getItem(name, node)) value = std::clamp(node.getInt(value), low, high);
}

double EffectCommon::decimalWithin(double value, double old, double low, double high) {
  if (!std::isfinite(value)) return old;
  return std::clamp(value, low, high);
}

void EffectCommon::readXmlDouble(const XmlNode& attributes, const char* name, double& value, double low,
                                 double high) {
  XmlNode node;
  if (attributes.getItem(name, node))
    value = decimalWithin(node.getDouble(std::numeric_limits<double>::quiet_NaN()), value, low, high);
}

// Exit panels.

bool EffectCommon::createPanelExitSpeed(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                        SpeedRow& speed) {
  addExitSpeedRows(effect, parent, context, rect, speed);
  effect.updatePanel();
  return true;
}

void EffectCommon::updatePanelExitSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  if ((effect.flags & TextEffect::kWholeText) == 0) {
    effect.showApplySettings();
    effect.showDisplaySettings();
  }
  showSeconds(speedEdit, speed);
}

bool EffectCommon::readPanelExitSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed) {
  if ((effect.flags & TextEffect::kWholeText) != 0) {
    effect.applyUnit = TextEffect::kAll;
  } else {
    effect.readApplySettings();
    effect.readDisplaySettings();
  }
  if (speedEdit != nullptr) speed = readSeconds(speedEdit);
  return true;
}

bool EffectCommon::destroyPanelExitSpeed(TextEffect& effect, SpeedRow& speed) {
  if ((effect.flags & TextEffect::kWholeText) == 0) {
    effect.removeApplyControls();
    effect.removeDisplayControls();
  }
  speed.destroy();
  return true;
}

bool EffectCommon::createPanelSpeedStretch(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                           SpeedRow& speed, ValueRow& stretch) {
  const int y = addExitSpeedRows(effect, parent, context, rect, speed) + speed.edit->verticalGap();
  stretch.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*stretch.label, rect.left, y, 40);
  stretch.label->create(parent, kExitStretchLabelId, labelRect, "Stretch:");
  stretch.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*stretch.edit, labelRect.right + stretch.label->horizontalGap(), y, 50);
  stretch.edit->create(parent, kExitStretchEditId, editRect, "");
  stretch.edit->setInputFilter(kUnsignedDecimalFilter);
  effect.updatePanel();
  return true;
}

void EffectCommon::showDecimal(EditField* edit, double value) {
  if (edit == nullptr) return;
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  *(end.ec == std::errc() ? end.ptr : text) = '\0';
  edit->setText(text, true);
}

void EffectCommon::updatePanelSpeedStretch(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                           EditField* stretchEdit, double stretch) {
  updatePanelExitSpeed(effect, speedEdit, speed);
  showDecimal(stretchEdit, stretch);
}

double EffectCommon::stretchWithinRange(double value, double old) {
  if (std::isnan(value)) return old;
  return std::clamp(value, 0.0, std::numeric_limits<double>::max());
}

bool EffectCommon::readPanelSpeedStretch(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                         const EditField* stretchEdit, double& stretch) {
  readPanelExitSpeed(effect, speedEdit, speed);
  if (stretchEdit != nullptr) stretch = stretchWithinRange(stretchEdit->getDouble(), stretch);
  return true;
}

bool EffectCommon::destroyPanelSpeedStretch(TextEffect& effect, SpeedRow& speed, ValueRow& stretch) {
  destroyPanelExitSpeed(effect, speed);
  stretch.destroy();
  return true;
}

bool EffectCommon::writeXmlSpeedStretch(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                        double stretch) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" out_stretch=\"").writeDouble(stretch);
  return true;
}

void EffectCommon::readXmlStretch(const XmlNode& attributes, double& stretch) {
  XmlNode node;
  if (attributes.getItem("out_stretch", node)) {
    stretch = stretchWithinRange(node.getDouble(std::numeric_limits<double>::quiet_NaN()), stretch);
  }
}

void EffectCommon::setDefaultsExitSpeed(TextEffect& effect, int32_t& speed) {
  effect.applyUnit = TextEffect::kLetter;
  effect.applyDelayMs = 200;
  speed = 1000;
}

void EffectCommon::setDefaultsSpeedStretch(TextEffect& effect, int32_t& speed, double& stretch) {
  setDefaultsExitSpeed(effect, speed);
  stretch = 3.0;
}

bool EffectCommon::createPanelSpeedOnlyE(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  addExitSpeedRows(effect, parent, context, rect, speed, kSpeedOnlyLabelId);
  effect.updatePanel();
  return true;
}

void EffectCommon::replaceSwfLetterForExit(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                                           const LetterPlacement& placement, bool withPlacementMatrix) {
  if (effect.itemSprite == nullptr) return;
  DefineSpriteTag& sprite = *effect.itemSprite;
  const int32_t frame = letter.startFrame;
  const std::string name = "ltr_" + std::to_string(letterIndex);
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(letter.depth), frame);
  // The letter clip shows its own variable: the path names the instance, not a child.
  auto script = std::make_unique<DoActionTag>();
  auto push = std::make_unique<ActionPush>(name + "/:" + FontManager::kLetterVariable);
  push->addString(std::string(1, static_cast<char>(letter.character)));
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionSetVariable>());
  sprite.addTagToFrame(std::move(script), frame);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = letter.depth;
  place->setCharacter(placement.id);
  if (withPlacementMatrix) {
    place->setMatrix(TextEffect::makeSwfMatrix(placement.x, placement.y, placement.scaleX, placement.scaleY,
                                               placement.angle0, placement.angle1));
  } else {
    auto matrix = std::make_unique<SwfMatrix>();
    matrix->translateX = placement.x;
    matrix->translateY = placement.y;
    place->setMatrix(std::move(matrix));
  }
  place->hasName = true;
  place->name = name;
  sprite.addTagToFrame(std::move(place), frame);
}

std::vector<std::string> EffectCommon::holdFlaLetterUntilExit(const LetterLayout& letter) {
  std::vector<std::string> carried;
  if (letter.flaLayer == nullptr) return carried;
  CPicLayer& layer = *letter.flaLayer;
  if (CPicFrame* last = layer.lastFrame(); last != nullptr) {
    const int64_t span = int64_t{last->extraFrames()} + letter.startFrame;
    if (span > 0) {
      last->setDuration(static_cast<int32_t>(std::min<int64_t>(span - 1, CPicFrame::kMaxExtraFrames)));
    } else {
      carried = layer.takeLastFrame()->script().lines();
    }
  } else if (letter.startFrame > 0) {
    layer.addFrame()->setDuration(letter.startFrame - 1);
  }
  return carried;
}

uint16_t EffectCommon::placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                      int32_t x, int32_t y, SwfFileWriter& movie) {
  // No clip was made (no font): a placement of character 0 would break the movie.
  if (effect.effectClipId == 0) return 0;
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, false);
}

uint16_t EffectCommon::placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex,
                                            int32_t frame, int32_t x, int32_t y, SwfFileWriter& movie) {
  if (effect.effectClipId == 0) return 0;
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, true);
}

CPicLayer* EffectCommon::placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                        int32_t y, FlaTimeline& timeline) {
  if (effect.effectClipId == 0) return nullptr;
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, false);
}

CPicLayer* EffectCommon::placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                              int32_t y, FlaTimeline& timeline) {
  if (effect.effectClipId == 0) return nullptr;
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, true);
}

}  // namespace quillora
