#pragma once
#include <cstdint>

namespace quillora {

class TextEffect;
class XmlNode;
class XmlWriter;

// The attributes of an effect's text_fx element that its readXml and writeXml share. The
// generic attributes are apply, apply_delay and display; the effect's own ones follow them,
// each written as `" name="value` after those before it.
namespace EffectCommon {

bool readXmlGenericOnly(TextEffect& effect, const XmlNode& attributes);
bool writeXmlGenericOnly(const TextEffect& effect, XmlWriter& out);
// apply, apply_delay and display, then "speed" when present, held to what the panel takes.
bool readXmlSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed);
bool writeXmlSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed);
// speed, then scan_color written unsigned.
bool writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed, uint32_t scanColor);
// Whole-text effects: no generic attributes.
bool writeXmlSpeedOnly(XmlWriter& out, int32_t speed);
// One further integer attribute after those written before it.
void writeXmlInt(XmlWriter& out, const char* name, int32_t value);
// An integer attribute when present, clamped to the range its panel allows.
void readXmlInt(const XmlNode& attributes, const char* name, int32_t& value, int32_t low, int32_t high);
// A decimal attribute when present and finite, clamped to low..high; NaN and the
// infinities keep the value held (decimalWithin).
void readXmlDouble(const XmlNode& attributes, const char* name, double& value, double low, double high);

}  // namespace EffectCommon
}  // namespace quillora
