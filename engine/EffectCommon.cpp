#include "engine/EffectCommon.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/ui/ColorButton.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/StaticText.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();

// Unsigned decimal numbers only.
constexpr int kUnsignedDecimalFilter = 6;
constexpr int kColorLabelId = 6003;
constexpr int kColorButtonId = 6004;

Rect placed(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

// The speed row at (x, y); the row's bottom edge.
int addSpeedRow(Dialog* parent, int x, int y, EffectCommon::SpeedRow& row, bool filtered, bool withSeconds) {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*row.label, x, y, 40);
  row.label->create(parent, EffectCommon::kSpeedLabelId, labelRect, "Speed:");
  row.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*row.edit, labelRect.right + row.label->horizontalGap(), y, 50);
  row.edit->create(parent, EffectCommon::kSpeedEditId, editRect, "");
  if (filtered) row.edit->setInputFilter(kUnsignedDecimalFilter);
  int bottom = editRect.bottom;
  if (withSeconds) {
    row.seconds = std::make_unique<StaticText>();
    const Rect secondsRect = placed(*row.seconds, editRect.right + row.edit->horizontalGap(), y, 20);
    row.seconds->create(parent, EffectCommon::kSecondsLabelId, secondsRect, "sec");
    bottom = std::max(bottom, secondsRect.bottom);
  }
  return bottom;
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

bool EffectCommon::createPanelSpeedColor(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, ColorRow& color, bool filtered) {
  return speedPanel(effect, parent, context, rect, speed, filtered, 8, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    const Rect buttonRect = placed(*color.button, labelRect.right, y, 32);
    color.button->create(parent, kColorButtonId, buttonRect, "");
    return std::max(labelRect.bottom, buttonRect.bottom);
  });
}

bool EffectCommon::createPanelSpeedRadius(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                          SpeedRow& speed, ValueRow& radius) {
  return speedPanel(effect, parent, context, rect, speed, false, 8, [&](int x, int y) {
    radius.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*radius.label, x, y, 50);
    radius.label->create(parent, kSecondLabelId, labelRect, "Radius:");
    radius.edit = std::make_unique<EditField>();
    const Rect editRect = placed(*radius.edit, labelRect.right + radius.label->horizontalGap(), y, 40);
    radius.edit->create(parent, kSecondControlId, editRect, "");
    return std::max(labelRect.bottom, editRect.bottom);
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

void EffectCommon::updatePanelSpeedInt(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                       EditField* edit, int32_t value) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (edit != nullptr) edit->setInt(value, true);
}

void EffectCommon::updatePanelSpeedDecimal(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                           EditField* edit, double value) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (edit == nullptr) return;
  char text[48];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  *(end.ec == std::errc() ? end.ptr : text) = '\0';
  edit->setText(text, true);
}

void EffectCommon::updatePanelSpeedColor(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                         ColorButton* button, uint32_t color) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (button != nullptr) button->setColor(color, true);
}

void EffectCommon::updatePanelSpeedDistanceStart(TextEffect& effect, EditField* speedEdit, int32_t speed,
                                                 EditField* distanceEdit, int32_t distance,
                                                 EditField* startEdit, int32_t start) {
  updatePanelSpeed(effect, speedEdit, speed);
  if (distanceEdit != nullptr) distanceEdit->setInt(distance, true);
  if (startEdit != nullptr) startEdit->setInt(start, true);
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

bool EffectCommon::readPanelSpeedDistanceStart(TextEffect& effect, const EditField* speedEdit, int32_t& speed,
                                               const EditField* distanceEdit, int32_t& distance,
                                               const EditField* startEdit, int32_t& start) {
  readPanelSpeed(effect, speedEdit, speed);
  if (distanceEdit != nullptr) distance = distanceEdit->getInt();
  if (startEdit != nullptr) start = startEdit->getInt();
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

bool EffectCommon::writeXmlSpeedRadius(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                       int32_t radius) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" radius=\"").writeLong(radius);
  return true;
}

bool EffectCommon::writeXmlFadeSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed) {
  writeXmlGenericOnly(effect, out);
  out.writeRaw("\" fade_speed=\"").writeLong(speed);
  return true;
}

bool EffectCommon::writeXmlFadeSpeedGlowColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                              uint32_t glowColor) {
  writeXmlFadeSpeed(effect, out, speed);
  out.writeRaw("\" glow_color=\"").writeUnsignedLong(glowColor);
  return true;
}

bool EffectCommon::writeXmlSpeedOnly(XmlWriter& out, int32_t speed) {
  out.writeRaw("\" speed=\"").writeLong(speed);
  return true;
}

void EffectCommon::readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low,
                              int32_t high) {
  XmlNode node;
  if (attributes.getItem(name, node)) value = std::clamp(node.getInt(value), low, high);
}

uint16_t EffectCommon::placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame,
                                      int32_t x, int32_t y, SwfFileWriter& movie) {
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, false);
}

uint16_t EffectCommon::placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex,
                                            int32_t frame, int32_t x, int32_t y, SwfFileWriter& movie) {
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, true);
}

CPicLayer* EffectCommon::placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                        int32_t y, FlaTimeline& timeline) {
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, false);
}

CPicLayer* EffectCommon::placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x,
                                              int32_t y, FlaTimeline& timeline) {
  return effect.placeFlaLetterInClip(letterIndex, frame, x, y, timeline, true);
}

}  // namespace quillora
