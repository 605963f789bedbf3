// An effect's own parameters in its files, its copies, its defaults and its timing, from
// the description it declares. The panel is in ParameterPanel.cpp.
#include "engine/EffectParameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "engine/EffectValueRules.h"
#include "engine/ScriptClipParts.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

// The declared range as 32-bit integers.
int32_t integerLow(const EffectParameter& p) {
  // The bound is limited before the cast, because converting a double outside the 32-bit range is
  // undefined: a low of -1e12 becomes the smallest int32_t.
  return static_cast<int32_t>(std::max(p.low, static_cast<double>(std::numeric_limits<int32_t>::min())));
}
int32_t integerHigh(const EffectParameter& p) {
  // Likewise an infinite high becomes 2147483647.
  return static_cast<int32_t>(std::min(p.high, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// As a stream writes a double by default: at most six significant digits, 3.0 as "3".
std::string sixDigitNumber(double value) {
  char buffer[32];
  // Does not depend on the locale. 0.1234567 comes out as 0.123457, so reading it back does not
  // give the exact value.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

}  // namespace

int32_t EffectParameters::integerWithin(const EffectParameter& p, int32_t value) {
  return std::clamp(value, integerLow(p), integerHigh(p));
}

double EffectParameters::decimalWithin(const EffectParameter& p, double value) {
  // NaN is passed through unchanged; it has no place in a range.
  return std::isnan(value) ? value : std::clamp(value, p.low, p.high);
}

// Finite values are kept even outside the declared range. For infinity or NaN the old value stays,
// unless the parameter sends such values to numberWithin.
double EffectParameters::storedDecimal(const EffectParameter& p, double value, double old) {
  if (std::isfinite(value)) return value;
  return p.infinityWithinRange ? EffectCommon::numberWithin(value, old, p.low, p.high) : old;
}

// A finite double can be too large for a float: 1e300 turns infinite when narrowed, and the old
// value is kept.
float EffectParameters::singleOf(double value, float old) {
  const auto narrowed = static_cast<float>(value);
  return std::isfinite(narrowed) ? narrowed : old;
}

// Attributes that are absent leave their fields as they were, so defaults set beforehand survive.
// The result is true in every case.
bool EffectParameters::readXml(TextEffect& effect, const XmlNode& attributes) const {
  if (xmlGeneric) {
    effect.readApplyXml(attributes);
    effect.readDisplayXml(attributes);
  }
  for (const EffectParameter& p : list) {
    XmlNode node;
    if (p.xml == nullptr || !attributes.getItem(p.xml, node)) continue;
    const ParameterField& f = p.field;
    if (f.integer != nullptr && !p.words.empty()) {
      std::string word;
      node.getString(word);
      // The field takes the word's position, so the third word gives 2. An unknown word changes
      // nothing.
      for (size_t i = 0; i < p.words.size(); ++i) {
        if (word == p.words[i]) effect.*f.integer = static_cast<int32_t>(i);
      }
    } else if (f.integer != nullptr) {
      // Any 32-bit value, negative ones too: the builds hold it to what they take.
      int32_t& value = effect.*f.integer;
      value = node.getInt(value);
    } else if (f.decimal != nullptr) {
      double& value = effect.*f.decimal;
      // NaN stands for a number that could not be read, which lets storedDecimal tell it from a
      // real value and fall back on the current one.
      value = storedDecimal(p, node.getDouble(std::numeric_limits<double>::quiet_NaN()), value);
    } else if (f.single != nullptr) {
      float& value = effect.*f.single;
      value =
          singleOf(storedDecimal(p, node.getDouble(std::numeric_limits<double>::quiet_NaN()), value), value);
    } else if (f.color != nullptr) {
      ScriptClipParts::readXmlColor(attributes, p.xml, effect.*f.color);
    } else if (f.flag != nullptr) {
      effect.*f.flag = node.getBool();
    }
  }
  return true;
}

bool EffectParameters::writeXml(const TextEffect& effect, XmlWriter& out) const {
  if (xmlGeneric) {
    effect.writeApplyXml(out);
    effect.writeDisplayXml(out);
  }
  for (const EffectParameter& p : list) {
    if (p.xml == nullptr) continue;
    // Each attribute starts by closing the quote of the one before and leaves its own open. An
    // attribute must therefore be open when this is called, and the caller closes the last.
    out.writeRaw("\" ").writeRaw(p.xml).writeRaw("=\"");
    const ParameterField& f = p.field;
    if (f.integer != nullptr && !p.words.empty()) {
      const int32_t value = effect.*f.integer;
      // An index outside the list writes an empty value instead of reading past the words.
      out.writeRaw(value >= 0 && static_cast<size_t>(value) < p.words.size() ? p.words[value] : "");
    } else if (f.integer != nullptr) {
      out.writeLong(effect.*f.integer);
    } else if (f.decimal != nullptr) {
      if (p.sixDigits) {
        out.writeRaw(sixDigitNumber(effect.*f.decimal));
      } else {
        out.writeDouble(effect.*f.decimal);
      }
    } else if (f.single != nullptr) {
      out.writeFloat(effect.*f.single);
    } else if (f.color != nullptr) {
      if (p.signedColor) {
        // The same 32 bits in two notations: 0xFFFFFFFF is written as -1 here and as 4294967295
        // below.
        out.writeLong(static_cast<int32_t>(effect.*f.color));
      } else {
        out.writeUnsignedLong(effect.*f.color);
      }
    } else if (f.flag != nullptr) {
      out.writeBool(effect.*f.flag);
    }
  }
  return true;
}

// The field pointers are applied through the base class, so both effects must really have these
// fields. The checks on class or description make sure of that before anything is copied.
void EffectParameters::copyParameters(TextEffect& to, const TextEffect& from) const {
  switch (copy) {
    case CopyFrom::kNothing:
      return;
    case CopyFrom::kSameClass:
      // Compares the exact classes; a derived class does not count as the same.
      if (typeid(from) != typeid(to)) return;
      break;
    case CopyFrom::kSameDescription:
      if (from.parameters() != this) return;
      break;
  }
  for (const EffectParameter& p : list) {
    if (!p.copied) continue;
    const ParameterField& f = p.field;
    if (f.integer != nullptr) to.*f.integer = from.*f.integer;
    if (f.decimal != nullptr) to.*f.decimal = from.*f.decimal;
    if (f.color != nullptr) to.*f.color = from.*f.color;
    if (f.flag != nullptr) to.*f.flag = from.*f.flag;
    if (f.single != nullptr) to.*f.single = from.*f.single;
  }
}

void EffectParameters::setDefaults(TextEffect& effect) const {
  // kKeep leaves the value the effect already has.
  if (defaults.applyUnit != ParameterDefaults::kKeep) effect.applyUnit = defaults.applyUnit;
  if (defaults.applyDelayMs != ParameterDefaults::kKeep) effect.applyDelayMs = defaults.applyDelayMs;
  for (const EffectParameter& p : list) {
    const ParameterField& f = p.field;
    // The default is declared as a double for every kind of field and converted here to the
    // field's own type.
    if (f.integer != nullptr) effect.*f.integer = static_cast<int32_t>(p.defaultValue);
    if (f.decimal != nullptr) effect.*f.decimal = p.defaultValue;
    if (f.color != nullptr) effect.*f.color = static_cast<uint32_t>(p.defaultValue);
    if (f.flag != nullptr) effect.*f.flag = p.defaultValue != 0;
    if (f.single != nullptr) effect.*f.single = static_cast<float>(p.defaultValue);
  }
  if (defaults.exitEffect != nullptr) effect.outEffect = defaults.exitEffect();
}

int32_t EffectParameters::durationFrames(const TextEffect& effect) const {
  // A factor of 0 means no duration, and it is tested first, so the parameter index is not used in
  // that case.
  if (timing.factor == 0 || list[timing.parameter].field.integer == nullptr) return 0;
  const int32_t ms = effect.*list[timing.parameter].field.integer;
  if (timing.framesOfScaledMs) {
    // Scales the milliseconds first and converts once, so rounding to frames happens after the
    // factor; the divisor plays no part here.
    return EffectCommon::saturated(int64_t{effect.msToFrames(int64_t{ms} * timing.factor)} +
                                   timing.framesAddend);
  }
  const int64_t frames = effect.msToFrames(ms);
  // Divides before multiplying, in whole numbers: 25 frames with divisor 2 and factor 3 give 12 *
  // 3 = 36, not 37. The addend joins in 64 bits, after the product was saturated.
  return EffectCommon::saturated(int64_t{EffectCommon::saturated(frames / timing.divisor * timing.factor)} +
                                 timing.framesAddend);
}

// Works on the milliseconds directly, with no rounding to frames and an addend of its own: 1500 ms
// with divisor 2 and factor 3 give 2250 before the addend.
int32_t EffectParameters::durationMs(const TextEffect& effect) const {
  if (timing.factor == 0 || list[timing.parameter].field.integer == nullptr) return 0;
  const int64_t ms = effect.*list[timing.parameter].field.integer;
  return EffectCommon::saturated(int64_t{EffectCommon::saturated(ms / timing.divisor * timing.factor)} +
                                 timing.msAddend);
}

}  // namespace quillora
