/*
 * Holds a colour transform's red, green and blue terms, fills them from a colour or a level, and
 * packs them into bits. The setters for tint, brightness and colour also set the two flags, and
 * write puts out just the groups whose flag is on. After reset or setMultipliers the caller has to
 * see to the flags itself.
 */
#include "swf/SwfColorTransform.h"

#include <algorithm>

#include "swf/FixedPoint.h"
#include "swf/SwfBitFields.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

namespace {
// Index 0 is the low byte: 0x00FF8040 gives 64, 128 and 255 for indexes 0, 1 and 2.
uint8_t channel(uint32_t colorRef, int index) {
  return static_cast<uint8_t>(colorRef >> (8 * index));
}
}  // namespace

void SwfColorTransform::reset() {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redAddition = greenAddition = blueAddition = 0;
  hasAdd = false;
  hasMultiply = false;
}

void SwfColorTransform::setMultipliers(int32_t red, int32_t green, int32_t blue) {
  redMultiplier = red;
  greenMultiplier = green;
  blueMultiplier = blue;
}

void SwfColorTransform::setTint(uint32_t colorRef) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redAddition = channelToFixed8(channel(colorRef, 0));
  greenAddition = channelToFixed8(channel(colorRef, 1));
  blueAddition = channelToFixed8(channel(colorRef, 2));
  hasAdd = true;
  hasMultiply = true;
}

void SwfColorTransform::setBrightness(double level) {
  // A level of 0.5 becomes 128, which halves each channel.
  const int32_t m = toFixed8(std::clamp(level, 0.0, 1.0));
  redMultiplier = greenMultiplier = blueMultiplier = m;
  redAddition = greenAddition = blueAddition = 0;
  hasMultiply = true;
  hasAdd = false;
}

void SwfColorTransform::setMultiplyColor(uint32_t colorRef) {
  redMultiplier = channelToFixed8(channel(colorRef, 0));
  greenMultiplier = channelToFixed8(channel(colorRef, 1));
  blueMultiplier = channelToFixed8(channel(colorRef, 2));
  hasMultiply = true;
  hasAdd = false;
}

uint32_t SwfColorTransform::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Every term counts towards the shared bit count, written or not.
  const int n = signedFieldBits(
      {redMultiplier, greenMultiplier, blueMultiplier, redAddition, greenAddition, blueAddition},
      maxTermBits);
  // The add flag comes first, though the multiply terms are written before the add terms; read
  // relies on the same order.
  buffer.writeBits(hasAdd ? 1 : 0, 1);
  buffer.writeBits(hasMultiply ? 1 : 0, 1);
  buffer.writeBits(static_cast<uint32_t>(n), 4);
  if (hasMultiply) writeSignedFields(buffer, n, {redMultiplier, greenMultiplier, blueMultiplier});
  if (hasAdd) writeSignedFields(buffer, n, {redAddition, greenAddition, blueAddition});
  return buffer.size() - before;
}

uint32_t SwfColorTransform::read(SwfReader& reader) {
  const auto start = reader.position();
  // Clears additions left from an earlier use, which stay 0 when the add flag is off.
  reset();
  hasAdd = reader.readBits(1, false) != 0;
  hasMultiply = reader.readBits(1, false) != 0;
  const int n = reader.readBits(4, false);
  if (hasMultiply) {
    redMultiplier = reader.readBits(n, true);
    greenMultiplier = reader.readBits(n, true);
    blueMultiplier = reader.readBits(n, true);
  } else {
    // Without multiply terms the colours are unscaled, so the multipliers become 1.0, not the 0
    // that reset left.
    redMultiplier = greenMultiplier = blueMultiplier = fixed8One;
  }
  if (hasAdd) {
    redAddition = reader.readBits(n, true);
    greenAddition = reader.readBits(n, true);
    blueAddition = reader.readBits(n, true);
  }
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
