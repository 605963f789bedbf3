/*
 * Holds the parts that text effects share: building, filling, reading and destroying their
 * settings panels, storing settings as XML attributes, working out durations, and placing letters
 * in SWF and FLA output. A panel is built row by row, then filled through the effect's
 * updatePanel; the read functions carry the edits back into the effect's values. Speeds are kept
 * in milliseconds but shown in seconds. The functions keep no state of their own: controls live in
 * the caller's row structs, and the rest is in the effect passed in. Numbers from edits and XML
 * are mostly clamped on the way in.
 */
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

// Held as 64 bits so that comparisons with it happen before a value is narrowed.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// Unsigned decimal numbers only.
constexpr int kUnsignedDecimalFilter = 6;
// Digits only.
constexpr int kDigitsFilter = 4;
constexpr int kColorLabelId = 6003;
constexpr int kColorButtonId = 6004;

// The control must already exist, since its own default height sets the bottom edge.
Rect placed(const Control& control, int x, int y, int width) {
  return Rect{x, y, x + width, y + control.defaultHeight()};
}

// The speed row at (x, y) (label, edit, "sec"); the row's bottom edge.
int addSpeedRow(Dialog* parent, int x, int y, EffectCommon::SpeedRow& row, bool filtered, bool withSeconds) {
  row.label = std::make_unique<StaticText>();
  const Rect labelRect = placed(*row.label, x, y, 40);
  row.label->create(parent, EffectCommon::kSpeedLabelId, labelRect, "Speed:");
  row.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*row.edit, labelRect.right + row.label->horizontalGap(), y, 50);
  row.edit->create(parent, EffectCommon::kSpeedEditId, editRect, "");
  if (filtered) row.edit->setInputFilter(kUnsignedDecimalFilter);
  int bottom = editRect.bottom;
  // Without the "sec" label row.seconds stays as it was, so a caller that asks for none must not
  // use it for spacing.
  if (withSeconds) {
    row.seconds = std::make_unique<StaticText>();
    const Rect secondsRect = placed(*row.seconds, editRect.right + row.edit->horizontalGap(), y, 20);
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
  const Rect labelRect = placed(*row.label, x, y, labelWidth);
  row.label->create(parent, labelId, labelRect, text);
  row.edit = std::make_unique<EditField>();
  const Rect editRect = placed(*row.edit, labelRect.right + row.label->horizontalGap(), y, editWidth);
  // The edit's id is always the label's id plus one, so a row takes up two ids in the dialog.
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
  // Parent and context are stored in the effect before controls are added, and updatePanel comes
  // last, once the edits it fills exist. The row must be built with its seconds label, because the
  // gap below the speed row is taken from that label. The callback gets the y below that gap and
  // returns the bottom of what it added, or the same y when it adds nothing.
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

// Values beyond the 32-bit range stick to its nearest end: 3000000000 becomes 2147483647.
int32_t EffectCommon::saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp(value, int64_t{std::numeric_limits<int32_t>::min()}, kMaxInt));
}

// The product is formed in 64 bits and clamped afterwards, so two 32-bit factors cannot overflow
// on the way: 1500000000 times 2 gives 2147483647.
int32_t EffectCommon::times(int64_t value, int64_t factor) {
  // Speeds come from files and edits: a huge one saturates instead of wrapping negative.
  return saturated(value * factor);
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
int32_t EffectCommon::durationFramesFiveTimesSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 5);
}
int32_t EffectCommon::durationFramesThriceSpeed(const TextEffect& effect, int32_t speed) {
  return times(effect.msToFrames(speed), 3);
}
// The half is an integer division, so odd frame counts give less than three times f: 25 frames
// make 25 + 4 * 12 = 73, not 75.
int32_t EffectCommon::durationFramesStairs(const TextEffect& effect, int32_t speed) {
  const int64_t f = effect.msToFrames(speed);
  return saturated(f + 4 * (f / 2));
}

// The operands are widened before the sum, so large settings saturate rather than overflow.
int32_t EffectCommon::durationMsSprint(int32_t speed, int32_t second) {
  return saturated(int64_t{speed} + 2 * int64_t{second});
}
// Halves in whole milliseconds, as the frame version halves in whole frames: 1001 gives 1001 + 4 *
// 500 = 3001. The two can therefore differ slightly for the same speed.
int32_t EffectCommon::durationMsStairs(int32_t speed) {
  return saturated(int64_t{speed} + 4 * (int64_t{speed} / 2));
}

// Two decimals are shown, so the last digit of the milliseconds is lost: 1234 appears as "1.23"
// and is read back as 1230.
void EffectCommon::showSeconds(EditField* edit, int32_t ms) {
  if (edit == nullptr) return;
  // Not printf: a decimal-comma locale would show "1,00", which reads back as 1.
  char text[48];
  // One byte is kept back for the terminator that to_chars does not write. The longest 32-bit
  // value in seconds has far fewer than 47 characters, so the conversion has room.
  const auto end = std::to_chars(text, text + sizeof text - 1, ms * 0.001, std::chars_format::fixed, 2).ptr;
  *end = '\0';
  edit->setText(text, true);
}

// Seconds become whole milliseconds by cutting, so 1.5 gives 1500 and 0.0004 gives 0. A null edit
// also gives 0, which is why the panel readers check for null first and keep the old speed in that
// case.
int32_t EffectCommon::readSeconds(const EditField* edit) {
  if (edit == nullptr) return 0;
  const double ms = std::trunc(edit->getDouble() * 1000.0);
  if (!(ms > 0.0)) return 0;  // also NaN; the edit takes no sign
  // Must come before the cast: converting a double outside the 32-bit range is undefined, and this
  // also catches infinity.
  if (ms >= static_cast<double>(kMaxInt)) return static_cast<int32_t>(kMaxInt);
  return static_cast<int32_t>(ms);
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

// The generic settings are read even when there is no speed edit; speed then keeps its value.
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

// The row structs' constructors and destructors are defaulted here, where the control classes are
// fully declared, because deleting an owned control needs its complete type.
EffectCommon::SpeedRow::SpeedRow() = default;
EffectCommon::SpeedRow::~SpeedRow() = default;
// Resetting an empty pointer does nothing, so this also suits a row that was never built or has no
// seconds label.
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

// There is no extra row, so the callback hands back the y it was given; the Fx Out controls start
// 20 below that, on top of the gap under the speed row.
bool EffectCommon::createPanelSpeedOnlyD(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed) {
  return speedPanel(effect, parent, context, rect, speed, true, 20, [](int, int y) { return y; });
}

bool EffectCommon::createPanelSpeedColorValue(TextEffect& effect, Dialog* parent, int context,
                                              const Rect& rect, SpeedRow& speed, ColorRow& color,
                                              ValueRow& value, const char* label, int labelWidth) {
  return speedPanel(effect, parent, context, rect, speed, true, 8, [&](int x, int y) {
    color.label = std::make_unique<StaticText>();
    const Rect labelRect = placed(*color.label, x, y, 40);
    color.label->create(parent, kColorLabelId, labelRect, "Color:");
    color.button = std::make_unique<ColorButton>();
    // The button starts right at the label's edge and takes the label's bottom, so both have the
    // same height.
    const Rect buttonRect{labelRect.right, y, labelRect.right + 32, labelRect.bottom};
    color.button->create(parent, kColorButtonId, buttonRect, "");
    // The value row shares the line with the colour button and continues its ids: 6005 for the
    // label and 6006 for the edit. Filter 0 lets the edit take any text.
    const int bottom = addValueRow(parent, buttonRect.right + color.button->horizontalGap(), y, value, label,
                                   labelWidth, 50, 0, nullptr, kColorButtonId + 1);
    return std::max(bottom, buttonRect.bottom);
  });
}

// Builds no apply or display controls, so it has to be paired with updatePanelWholeTextSpeed,
// readPanelWholeTextSpeed and destroyPanelWholeTextSpeed, which leave those out as well.
bool EffectCommon::createPanelWholeTextSpeed(TextEffect& effect, Dialog* parent, int context,
                                             const Rect& rect, SpeedRow& speed) {
  effect.panelParent = parent;
  effect.panelContext = context;
  int x = rect.left;
  // No seconds label is made here, so speedPanel, which takes its spacing from that label, cannot
  // be used for this layout.
  int y = addSpeedRow(parent, rect.left, rect.top, speed, true, false) + 20;
  effect.addOutEffectControls(parent, context, x, y);
  effect.updatePanel();
  return true;
}

// Parameter sets of the letter-tween effects.

bool EffectCommon::createPanelSpeedValue(TextEffect& effect, Dialog* parent, int context, const Rect& rect,
                                         SpeedRow& speed, bool speedFiltered, ValueRow& value,
                                         const char* label, int labelWidth, int editWidth, bool digitsOnly) {
  // speedFiltered concerns the speed edit alone, while digitsOnly picks the filter of the second
  // edit; the two are independent.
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
    // addValueRow overwrites this with the right edge of the edit, and the check box is placed one
    // gap beyond it on the same line.
    int right = x;
    const int bottom = addValueRow(parent, x, y, value, label, labelWidth, editWidth, 0, &right);
    check = std::make_unique<CheckBox>();
    const Rect box = placed(*check, right + value.edit->horizontalGap(), y, 80);
    check->create(parent, kClockwiseCheckId, box, "Clockwise");
    return std::max(bottom, box.bottom);
  });
}

// Leaves the clockwise check box alone: it is owned by the caller's pointer, not by either row.
bool EffectCommon::destroyPanelTwoParams(TextEffect& effect, SpeedRow& speed, ValueRow& second) {
  destroyPanelSpeed(effect, speed);
  second.destroy();
  return true;
}

// A missing attribute leaves speed as it is, and a negative one becomes 0, matching what
// readSeconds yields for a negative entry.
bool EffectCommon::readXmlSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed) {
  readXmlGenericOnly(effect, attributes);
  // The speed edit takes unsigned decimals only.
  readXmlInt(attributes, "speed", speed, 0, static_cast<int32_t>(kMaxInt));
  return true;
}

// Gives 0 while the effect has no source item, so callers must be ready for a size of 0.
int32_t EffectCommon::fontSizePoints(const TextEffect& effect) {
  return effect.itemSource != nullptr ? effect.itemSource->font.font.getSize() : 0;
}

// Saturates after each factor, because three large factors multiplied at once could exceed even 64
// bits. With 24 frames and a count of 3 the result is 24 * 3 * 4 = 288.
int32_t EffectCommon::durationFramesSway(const TextEffect& effect, int32_t speed, int32_t count) {
  return times(times(effect.msToFrames(speed), count), 4);
}

int32_t EffectCommon::durationMsSway(int32_t speed, int32_t count) {
  return times(times(speed, count), 4);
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

// Touches just the Fx Out settings and the speed, since createPanelWholeTextSpeed adds no apply or
// display controls.
void EffectCommon::updatePanelWholeTextSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  effect.showOutEffectSettings();
  showSeconds(speedEdit, speed);
}

// Each null control leaves its own value unchanged, so a partly built panel does not wipe
// settings.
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

// Covers the apply and display settings but not Fx Out, unlike the panel functions of the same
// name; the writer below is symmetrical.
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
  // The leading quote closes the attribute value written before, and the new value is left open
  // for the next writer to close. So an attribute must already be open when this is called, and
  // the caller has to close the last one.
  out.writeRaw("\" speed=\"").writeLong(speed);
  return true;
}

bool EffectCommon::writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                          uint32_t scanColor) {
  writeXmlSpeed(effect, out, speed);
  out.writeRaw("\" scan_color=\"").writeUnsignedLong(scanColor);
  return true;
}

// Writes the speed without the apply and display attributes, but follows the same rule of leaving
// its value open.
bool EffectCommon::writeXmlSpeedOnly(XmlWriter& out, int32_t speed) {
  out.writeRaw("\" speed=\"").writeLong(speed);
  return true;
}

// The name goes out raw, without escaping, so it must be a plain attribute name. A call with
// "count" and 3 writes a closing quote, then count=" and 3, again leaving the value open.
void EffectCommon::writeXmlInt(XmlWriter& out, const char* name, int32_t value) {
  out.writeRaw("\" ").writeRaw(name).writeRaw("=\"").writeLong(value);
}

void EffectCommon::readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low,
                              int32_t high) {
  XmlNode node;
  // getInt is handed the current value, and whatever it returns is clamped. Without the attribute,
  // value is not touched, not even to bring it into range.
  if (attributes.getItem(name, node)) value = std::clamp(node.getInt(value), low, high);
}

// NaN and both infinities keep the old value, which is returned without being clamped; finite
// values are clamped.
double EffectCommon::decimalWithin(double value, double old, double low, double high) {
  if (!std::isfinite(value)) return old;
  return std::clamp(value, low, high);
}

void EffectCommon::readXmlDouble(const XmlNode& attributes, const char* name, double& value, double low,
                                 double high) {
  XmlNode node;
  // NaN stands for an unreadable number here, because decimalWithin answers it with the old value.
  if (attributes.getItem(name, node))
    value = decimalWithin(node.getDouble(std::numeric_limits<double>::quiet_NaN()), value, low, high);
}

// Exit panels.

void EffectCommon::updatePanelExitSpeed(TextEffect& effect, EditField* speedEdit, int32_t speed) {
  // A whole-text effect has no apply or display choices to show, so only the speed is filled in.
  if ((effect.flags & TextEffect::kWholeText) == 0) {
    effect.showApplySettings();
    effect.showDisplaySettings();
  }
  showSeconds(speedEdit, speed);
}

bool EffectCommon::readPanelExitSpeed(TextEffect& effect, const EditField* speedEdit, int32_t& speed) {
  if ((effect.flags & TextEffect::kWholeText) != 0) {
    // Since the whole text moves as one, the unit is set outright instead of being read from the
    // panel.
    effect.applyUnit = TextEffect::kAll;
  } else {
    effect.readApplySettings();
    effect.readDisplaySettings();
  }
  if (speedEdit != nullptr) speed = readSeconds(speedEdit);
  return true;
}

void EffectCommon::showDecimal(EditField* edit, double value) {
  if (edit == nullptr) return;
  // Large enough for the biggest double in fixed notation, which has 309 digits before the point;
  // a failed conversion shows an empty text.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 2);
  *(end.ec == std::errc() ? end.ptr : text) = '\0';
  edit->setText(text, true);
}

// Differs from decimalWithin in the infinities, which are clamped here instead of rejected: with a
// range of 0 to 10, infinity gives 10, while decimalWithin would keep the old value.
double EffectCommon::numberWithin(double value, double old, double low, double high) {
  if (std::isnan(value)) return old;
  return std::clamp(value, low, high);
}

// Negative values become 0 and infinity becomes the largest double, so the result stays finite as
// long as old is finite.
double EffectCommon::stretchWithinRange(double value, double old) {
  return numberWithin(value, old, 0.0, std::numeric_limits<double>::max());
}

// Swaps the letter shown at its depth for the exit clip in the letter's start frame. The old
// object is removed first to free the depth, then the new one is placed there under the name
// "ltr_" plus the index. Without an item sprite nothing is written.
void EffectCommon::replaceSwfLetterForExit(TextEffect& effect, int letterIndex, const LetterLayout& letter,
                                           const LetterPlacement& placement, bool withPlacementMatrix) {
  if (effect.itemSprite == nullptr) return;
  DefineSpriteTag& sprite = *effect.itemSprite;
  const int32_t frame = letter.startFrame;
  const std::string name = "ltr_" + std::to_string(letterIndex);
  sprite.addTagToFrame(std::make_unique<RemoveObject2Tag>(letter.depth), frame);
  // The letter clip shows its own variable: the path names the instance, not a child.
  auto script = std::make_unique<DoActionTag>();
  // Two items are pushed, the variable's path and then its value, which is the order the
  // set-variable action expects. The player runs frame actions after the frame's display changes,
  // so the path finds the new instance although its placement is added later.
  auto push = std::make_unique<ActionPush>(name + "/:" + FontManager::kLetterVariable);
  push->addString(std::string(1, static_cast<char>(letter.character)));
  script->addAction(std::move(push));
  script->addAction(std::make_unique<ActionSetVariable>());
  sprite.addTagToFrame(std::move(script), frame);
  auto place = std::make_unique<PlaceObject2Tag>();
  place->depth = letter.depth;
  place->setCharacter(placement.id);
  // Without the placement matrix just the position is carried over, and the clip appears unscaled
  // and unrotated.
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

// Stretches the letter's FLA layer so that its next frame falls on the letter's start frame.
// Returned are the script lines of a keyframe that had to be removed, for the caller to put on the
// frame that replaces it; otherwise the list is empty.
std::vector<std::string> EffectCommon::holdFlaLetterUntilExit(const LetterLayout& letter) {
  std::vector<std::string> carried;
  if (letter.flaLayer == nullptr) return carried;
  CPicLayer& layer = *letter.flaLayer;
  if (CPicFrame* last = layer.lastFrame(); last != nullptr) {
    // The duration set here counts the frames after the first, hence the minus one. A last
    // keyframe with 0 extra frames and a start frame of 10 gets 9, so it lasts 10 frames. The sum
    // is made in 64 bits and capped before narrowing.
    const int64_t span = int64_t{last->extraFrames()} + letter.startFrame;
    if (span > 0) {
      last->setDuration(static_cast<int32_t>(std::min<int64_t>(span - 1, CPicFrame::kMaxExtraFrames)));
    } else {
      // With a span of 0 the keyframe would last no time at all, so it is taken off the layer and
      // its script is saved.
      carried = layer.takeLastFrame()->script().lines();
    }
  } else if (letter.startFrame > 0) {
    // An empty layer gets a blank stretch up to the start frame; when the letter starts at frame 0
    // no filler is needed.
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

// Same guard as placeSwfLetter; the two differ just in the last flag passed to
// placeSwfLetterInClip.
uint16_t EffectCommon::placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex,
                                            int32_t frame, int32_t x, int32_t y, SwfFileWriter& movie) {
  if (effect.effectClipId == 0) return 0;
  return effect.placeSwfLetterInClip(item, letterIndex, frame, x, y, movie, true);
}

// Returns null when the effect has no clip, a case holdFlaLetterUntilExit accepts as a letter
// without a layer.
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
