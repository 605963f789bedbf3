#pragma once
#include <cstdint>

namespace quillora {

class TextEffect;
class XmlWriter;

// The attributes of an effect's text_fx element that its writeXml cannot declare: the
// generic attributes apply, apply_delay and display, then the effect's own ones, each
// written as `" name="value` after those before it.
namespace EffectCommon {

// speed, then scan_color written unsigned.
bool writeXmlSpeedScanColor(const TextEffect& effect, XmlWriter& out, int32_t speed, uint32_t scanColor);

}  // namespace EffectCommon
}  // namespace quillora
