#include "engine/EffectXmlAttributes.h"

#include <algorithm>
#include <limits>

#include "engine/EffectValueRules.h"
#include "engine/TextEffect.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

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

bool EffectCommon::readXmlSpeed(TextEffect& effect, const XmlNode& attributes, int32_t& speed) {
  readXmlGenericOnly(effect, attributes);
  // The speed edit takes unsigned decimals only.
  readXmlInt(attributes, "speed", speed, 0, std::numeric_limits<int32_t>::max());
  return true;
}

bool EffectCommon::writeXmlSpeed(const TextEffect& effect, XmlWriter& out, int32_t speed) {
  writeXmlGenericOnly(effect, out);
  out.writeRaw("\" speed=\"").writeLong(speed);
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

void EffectCommon::readXmlDouble(const XmlNode& attributes, const char* name, double& value, double low,
                                 double high) {
  XmlNode node;
  if (attributes.getItem(name, node))
    value = decimalWithin(node.getDouble(std::numeric_limits<double>::quiet_NaN()), value, low, high);
}

}  // namespace quillora
