#pragma once
// Colours of styles and text records: held as RGBA, written as RGB (three bytes) or RGBA
// (four) by the record's with-alpha flag, so the wire form always follows the flag.
#include <memory>

#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"
#include "swf/SwfRgba.h"

namespace quillora {

inline void writeStyleColor(SwfOutputBuffer& buffer, const SwfRgba& color, bool withAlpha) {
  buffer.writeU8(color.red);
  buffer.writeU8(color.green);
  buffer.writeU8(color.blue);
  if (withAlpha) buffer.writeU8(color.alpha);
}

// An RGB colour read is opaque.
inline std::unique_ptr<SwfRgba> readStyleColor(SwfReader& reader, bool withAlpha) {
  auto color = std::make_unique<SwfRgba>(0, 0, 0, 255);
  color->red = reader.readU8();
  color->green = reader.readU8();
  color->blue = reader.readU8();
  if (withAlpha) color->alpha = reader.readU8();
  return color;
}

inline std::unique_ptr<SwfRgba> cloneColor(const std::unique_ptr<SwfRgba>& color) {
  return color ? std::make_unique<SwfRgba>(*color) : nullptr;
}

inline int styleColorBytes(bool withAlpha) {
  return withAlpha ? 4 : 3;
}

}  // namespace quillora
