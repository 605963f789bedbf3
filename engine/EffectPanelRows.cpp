// The panel rows effects build themselves, and the values they show and read back.
#include "engine/EffectPanelRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/TextEffect.h"
#include "foundation/ui/CheckBox.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"

namespace quillora {

namespace {

// Unsigned decimal numbers only.
constexpr int kUnsignedDecimalFilter = 6;
// Digits only.
constexpr int kDigitsFilter = 4;
constexpr int kColorLabelId = 6003;
constexpr int kColorButtonId = 6004;

// The speed row at (x, y) (label, edit, "sec"); the row's bottom edge.
int addSpeedRow(Dialog* parent, int x, int y, EffectCommon::SpeedRow& row, bool filtered, bool withSeconds) {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = EffectCommon::controlRect(*row.label, x, y, 40);
  row.label->create(parent, EffectCommon::kSpeedLabelId, labelRect, "Speed:");
  row.edit = std::make_unique<EditField>();
  const Rect editRect =
      EffectCommon::controlRect(*row.edit, labelRect.right + row.label->horizontalGap(), y, 50);
  row.edit->create(parent, EffectCommon::kSpeedEditId, editRect, "");
  if (filtered) row.edit->setInputFilter(kUnsignedDecimalFilter);
  int bottom = editRect.bottom;
  if (withSeconds) {
    row.seconds = std::make_unique<StaticText>();
    const Rect secondsRect =
        EffectCommon::controlRect(*row.seconds, editRect.right + row.edit->horizontalGap(), y, 20);
    row.seconds->create(parent, EffectCommon::kSpeedLabelId + 2, secondsRect, "sec");
    bottom = std::max(bottom, secondsRect.bottom);
  }
  return bottom;
}

// A labelled edit at (x, y) with the second-parameter ids; the row's bottom edge. A filter
// of 0 leaves the edit open to any text. right, when given, receives the edit's right edge.
int addValueRow(Dialog* parent, int x, int y, EffectCommon::ValueRow& row, const char* text, int labelWidth,
                int editWidth, int filter, int* right = nullptr, int labelId = EffectCommon::kSecondLabelId) {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = EffectCommon::controlRect(*row.label, x, y, labelWidth);
  row.label->create(parent, labelId, labelRect, text);
  row.edit = std::make_unique<EditField>();
  const Rect editRect =
      EffectCommon::controlRect(*row.edit, labelRect.right + row.label->horizontalGap(), y, editWidth);
  row.edit->create(parent, labelId + 1, editRect, "");
  if (filter != 0) row.edit->setInputFilter(filter);
  if (right != nullptr) *right = editRect.right;
  return std::max(labelRect.bottom, editRect.bottom);
}

// The rows common to the speed panels: generic rows, the speed row, then what extra adds
// below it (returning the new bottom), then Fx Out outGap below the last row.
template <class Extra>
bool speedPanel(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                EffectCommon::SpeedRow& row, bool filtered, int outGap, Extra extra) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  int y = rect.top;
  effect.addApplyControls(parent, context, x, y, true);
  effect.addDisplayControls(parent, context, x, y);
  int bottom = addSpeedRow(parent, x, y, row, filtered, true);
  bottom = extra(x, bottom + row.seconds->verticalGap());
  x = rect.left;
  y = bottom + outGap;
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

}  // namespace

Rect EffectCommon::controlRect(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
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

bool EffectCommon::onCommand(TextEffect& effect, int controlId, uint32_t message) {
  return effect.onOutEffectCommand(controlId, message);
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
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  const double ms = std::trunc(edit->getDouble() * 1000.0);
  if (!(ms > 0.0)) return 0;  // also NaN; the edit takes no sign
  if (ms >= static_cast<double>(kMost)) return kMost;
  return static_cast<int32_t>(ms);
}

void EffectCommon::showDecimal(EditField* edit, double value) {
  if (edit == nullptr) return;
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  *(end.ec == std::errc() ? end.ptr : text) = '\0';
  edit->setText(text, true);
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

bool EffectCommon::destroyPanelGenericOnly(TextEffect& effect) {
  effect.removeApplyControls();
  effect.removeDisplayControls();
  effect.removeOutEffectControls();
  return true;
}

bool EffectCommon::createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  return speedPanel(effect, parent, context, rect, speed, true, 20, [](int, int y) { return y; });
}

bool EffectCommon::createPanelSpeedColorValue(TextEffect& effect, Dialog* parent, int context,
                                              const Rect& rect, SpeedRow& speed, ColorRow& color,
                                              ValueRow& value, const char* label, int labelWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = EffectCommon::controlRect(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect{labelRect.right, y, labelRect.right + 32, labelRect.bottom};
    color.button->create(parent, kColorButtonId, buttonRect, "");
    const int bottom = addValueRow(parent, buttonRect.right + color.button->horizontalGap(), y, value, label,
                                   labelWidth, 50, 0, nullptr, kColorButtonId + 1);
    return std::max(bottom, buttonRect.bottom);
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

bool EffectCommon::createPanelSpeedValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, bool speedFiltered, ValueRow& value,
                                         const char* label, int labelWidth, int editWidth, bool digitsOnly) {
  return speedPanel(effect, parent, context, rect, speed, speedFiltered, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, value, label, labelWidth, editWidth, digitsOnly ? kDigitsFilter : 0);
  });
}

bool EffectCommon::createPanelSpeedDecimal(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                           SpeedRow& speed, ValueRow& value, const char* label,
                                           int labelWidth, int editWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    return addValueRow(parent, x, y, value, label, labelWidth, editWidth, kUnsignedDecimalFilter);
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
    const Rect box = EffectCommon::controlRect(*check, right + value.edit->horizontalGap(), y, 80);
    check->create(parent, kClockwiseCheckId, box, "Clockwise");
    return std::max(bottom, box.bottom);
  });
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

void EffectCommon::updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  effect.showOutEffectSettings();
  showSeconds(speedEdit, speed);
}

void EffectCommon::updatePanelExitSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  if ((effect.flags & TextEffect::kWholeText) == 0) {
    effect.showApplySettings();
    effect.showDisplaySettings();
  }
  showSeconds(speedEdit, speed);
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

bool EffectCommon::destroyPanelSpeed(TextEffect& effect, SpeedRow& speed) {
  destroyPanelGenericOnly(effect);
  speed.destroy();
  return true;
}

bool EffectCommon::destroyPanelTwoParams(TextEffect& effect, SpeedRow& speed, ValueRow& second) {
  destroyPanelSpeed(effect, speed);
  second.destroy();
  return true;
}

bool EffectCommon::destroyPanelWholeTextSpeed(TextEffect& effect, SpeedRow& speed) {
  effect.removeOutEffectControls();
  speed.destroy();
  return true;
}

}  // namespace quillora
