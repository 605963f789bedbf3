#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "engine/TextEffect.h"

namespace quillora {

class Dialog;
class XmlNode;
class XmlWriter;

// Where a parameter lives in its effect: one pointer of the parameter's type is set. The
// effect's members are reached through TextEffect, their non-virtual base, so the tables
// stay plain data.
struct ParameterField {
  int32_t TextEffect::*integer = nullptr;
  double TextEffect::*decimal = nullptr;
  uint32_t TextEffect::*color = nullptr;
  bool TextEffect::*flag = nullptr;
  // Decimals held in single precision: read and shown as decimals, kept only when they fit
  // a float, written as floats are.
  float TextEffect::*single = nullptr;
};

template <class Effect>
constexpr ParameterField ownField(int32_t Effect::*member) {
  return {.integer = static_cast<int32_t TextEffect::*>(member)};
}
template <class Effect>
constexpr ParameterField ownField(double Effect::*member) {
  return {.decimal = static_cast<double TextEffect::*>(member)};
}
template <class Effect>
constexpr ParameterField ownField(uint32_t Effect::*member) {
  return {.color = static_cast<uint32_t TextEffect::*>(member)};
}
template <class Effect>
constexpr ParameterField ownField(bool Effect::*member) {
  return {.flag = static_cast<bool TextEffect::*>(member)};
}
template <class Effect>
constexpr ParameterField ownField(float Effect::*member) {
  return {.single = static_cast<float TextEffect::*>(member)};
}

// One parameter of an effect's own: its attribute, its member, its default and the range its
// builds take it in.
struct EffectParameter {
  // The attribute name; null for a parameter the files do not keep (copied only).
  const char* xml = nullptr;
  ParameterField field{};
  // Integers, decimals, colours (exact up to 2^32) and flags (0 or 1).
  double defaultValue = 0;
  // Files, copies and the panel keep an integer or decimal as given; the effect's builds
  // and lengths take it held to low..high (integers also to 32 bits), what a movie can
  // carry and a build can make (HeldParameters).
  double low = std::numeric_limits<double>::lowest();
  double high = std::numeric_limits<double>::max();
  // An integer in milliseconds that its edit shows in seconds with two decimals and reads
  // back toward zero within 0..the largest integer (EffectCommon::showSeconds, readSeconds).
  bool seconds = false;
  // Decimals: an infinity from a file or the edit is held to the range (a stretch of "inf"
  // is the largest one); otherwise, like NaN, it keeps the value held.
  bool infinityWithinRange = false;
  // Decimals written with six significant digits at most ("3", "0.333333"), as a stream
  // writes them, rather than with as many as read back exactly.
  bool sixDigits = false;
  // Colours written as signed integers rather than unsigned.
  bool signedColor = false;
  // Copied by copyParameters.
  bool copied = true;
  // Integers a file keeps as one of these words, the value's index (an empty attribute for
  // a value outside them); a word that is none of them keeps the value held.
  std::span<const char* const> words{};
};

// A control of a panel row. Each cell starts a gap (the previous control's horizontal gap)
// after the previous one's right edge, or right at it when tight; the row starts at the
// panel's left edge. Every control has its default height.
struct PanelCell {
  enum class Kind : uint8_t { kNone, kLabel, kEdit, kColorButton, kCheckBox, kDropDown };
  Kind kind = Kind::kNone;
  // Own control ids do not add the effect's control-id base.
  int id = 0;
  int width = 0;
  // Label text and check box caption.
  const char* caption = nullptr;
  // Edits: EditField's input filter (0: any text).
  int filter = 0;
  // The parameter an edit, colour button, check box or drop-down list shows (its index in
  // the list).
  int parameter = -1;
  bool tight = false;
  // Drop-down lists: their rows (the row shown is the parameter's value) and the room of
  // the open list below the closed one.
  std::span<const char* const> choices{};
  int dropHeight = 0;
  // Check boxes: checked when the flag is false.
  bool negated = false;
  // As high as the control before it rather than its own default height (a colour button
  // standing as tall as its label).
  bool asHighAsPrevious = false;
};

struct PanelRow {
  static constexpr int kMostCells = 8;
  PanelCell cells[kMostCells]{};
};

// Cells and rows of the common kinds.
namespace cells {

constexpr PanelCell label(int id, int width, const char* caption, bool tight = false) {
  return {.kind = PanelCell::Kind::kLabel, .id = id, .width = width, .caption = caption, .tight = tight};
}
constexpr PanelCell edit(int id, int width, int parameter, int filter = 0) {
  return {.kind = PanelCell::Kind::kEdit, .id = id, .width = width, .filter = filter, .parameter = parameter};
}
// The colour button sits right against its label.
constexpr PanelCell colorButton(int id, int parameter, int width = 32, bool tight = true,
                                bool asHighAsPrevious = false) {
  return {.kind = PanelCell::Kind::kColorButton,
          .id = id,
          .width = width,
          .parameter = parameter,
          .tight = tight,
          .asHighAsPrevious = asHighAsPrevious};
}
constexpr PanelCell checkBox(int id, int width, const char* caption, int parameter, bool negated = false) {
  return {.kind = PanelCell::Kind::kCheckBox,
          .id = id,
          .width = width,
          .caption = caption,
          .parameter = parameter,
          .negated = negated};
}
// A pick-only list of the choices.
constexpr PanelCell dropDown(int id, int width, int parameter, std::span<const char* const> choices,
                             int dropHeight) {
  return {.kind = PanelCell::Kind::kDropDown,
          .id = id,
          .width = width,
          .parameter = parameter,
          .choices = choices,
          .dropHeight = dropHeight};
}

// The filter of a seconds edit that takes decimals only (EditField::kSignedDecimal): the
// minus goes in, so that the properties window refuses a negative time with its message
// rather than the key vanishing and "-5" standing as 5 seconds.
constexpr int kSecondsFilter = 5;

// The speed row: the caption 40 wide, the seconds edit 50 wide (decimals only when
// filtered) and "sec" 20 wide, with ids from firstId.
constexpr PanelRow speedRow(int parameter, bool filtered, const char* caption = "Speed:", int firstId = 6000,
                            bool withSeconds = true) {
  PanelRow row{};
  row.cells[0] = label(firstId, 40, caption);
  row.cells[1] = edit(firstId + 1, 50, parameter, filtered ? kSecondsFilter : 0);
  if (withSeconds) row.cells[2] = label(firstId + 2, 20, "sec");
  return row;
}

}  // namespace cells

// The panel around the effect's own rows.
struct PanelFrame {
  enum class Generic : uint8_t {
    // The Apply To row with its delay, then the Display row.
    kApplyAndDisplay,
    // The Display row only.
    kDisplay,
    // No generic rows.
    kNone,
    // Exit panels: both rows, unless the entrance works on the whole text; then the exit
    // applies to all of it.
    kUnlessWholeText,
  };
  static constexpr int kNoOut = -1;
  Generic generic = Generic::kApplyAndDisplay;
  // Where the Fx Out controls go, at the panel's left: this far below the last own row's
  // bottom edge; right after the generic rows when there are no own rows. kNoOut: none.
  int outGap = kNoOut;
  static constexpr int kMostRows = 4;
  PanelRow rows[kMostRows]{};
};

// What copyParameters takes parameters from.
enum class CopyFrom : uint8_t {
  // Effects with the same description: the class and those derived from it.
  kSameDescription,
  // Effects of the very same class only.
  kSameClass,
  kNothing,
};

// Generic settings setDefaults gives; kKeep leaves a setting as it is.
struct ParameterDefaults {
  static constexpr int32_t kKeep = std::numeric_limits<int32_t>::min();
  int32_t applyUnit = kKeep;
  int32_t applyDelayMs = kKeep;
  // A fresh exit effect; null keeps the one held.
  std::unique_ptr<TextEffect> (*exitEffect)() = nullptr;
};

// durationFrames and durationMs from one integer parameter (milliseconds), as
// saturate(saturate((v div divisor) x factor) + addend) with v the frames the parameter
// lasts (msToFrames) or its milliseconds. framesOfScaledMs: the frames of the scaled
// milliseconds instead, msToFrames(v x factor), rounded once. A factor of 0: no timing of
// the description's own (both 0).
struct ParameterTiming {
  int parameter = 0;
  int64_t factor = 0;
  int64_t divisor = 1;
  int64_t framesAddend = 0;
  int64_t msAddend = 0;
  bool framesOfScaledMs = false;
};

// An effect's own parameters declared once: the shared operations read and write its XML,
// build, fill, read and remove its panel, copy it and set its defaults from here.
// TextEffect's operations use the description an effect's parameters() gives.
struct EffectParameters {
  static constexpr int kMostParameters = 8;
  EffectParameter list[kMostParameters]{};
  PanelFrame panel{};
  ParameterDefaults defaults{};
  ParameterTiming timing{};
  // apply, apply_delay and display come before the effect's own attributes.
  bool xmlGeneric = true;
  CopyFrom copy = CopyFrom::kSameDescription;

  // The XML attributes: the generic ones, then each parameter that has an attribute, in
  // the declared order.
  bool readXml(TextEffect& effect, const XmlNode& attributes) const;
  bool writeXml(const TextEffect& effect, XmlWriter& out) const;
  void copyParameters(TextEffect& to, const TextEffect& from) const;
  void setDefaults(TextEffect& effect) const;
  int32_t durationFrames(const TextEffect& effect) const;
  int32_t durationMs(const TextEffect& effect) const;

  // The panel (ParameterPanel.cpp): the generic rows, the own rows, the Fx Out controls,
  // then updatePanel; the generic settings first, then the own values.
  bool createPanel(TextEffect& effect, Dialog* parent, int context, const Rect& rect) const;
  void updatePanel(TextEffect& effect) const;
  bool readPanel(TextEffect& effect) const;
  bool destroyPanel(TextEffect& effect) const;
  bool hasOutControls() const { return panel.outGap != PanelFrame::kNoOut; }

  // A value held to the parameter's range, as a build takes it (a NaN decimal stays NaN).
  static int32_t integerWithin(const EffectParameter& p, int32_t value);
  static double decimalWithin(const EffectParameter& p, double value);
  // A decimal from a file or the edit as the effect keeps it: as given when it is a
  // number, else (NaN, and the infinities unless infinityWithinRange) old.
  static double storedDecimal(const EffectParameter& p, double value, double old);
  // A decimal as a float; one that does not fit (an infinity, NaN, beyond the float range)
  // keeps old.
  static float singleOf(double value, float old);
};

}  // namespace quillora
