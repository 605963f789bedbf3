/*
 * Appends an effect's generic attributes, its speed and its scan colour to an element being
 * written.
 */
#include "engine/EffectXmlAttributes.h"

#include "engine/TextEffect.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

bool EffectCommon::writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed,
                                          uint32_t scanColor) {
  effect.writeApplyXml(out);
  effect.writeDisplayXml(out);
  // The leading quote closes the value written before; scan_color's own value is left open in
  // turn.
  out.writeRaw("\" speed=\"").writeLong(speed);
  out.writeRaw("\" scan_color=\"").writeUnsignedLong(scanColor);
  return true;
}

}  // namespace quillora
