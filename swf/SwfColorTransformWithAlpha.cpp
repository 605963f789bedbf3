/*
 * Extends the colour transform with alpha terms, which travel as the fourth value of each group.
 * Tint, brightness and colour multiplication first make alpha neutral through keepAlpha, then
 * leave the colour terms and flags to the base class. setMultipliers is inherited and does not
 * touch alpha, so after a reset the alpha multiplier is still 0 until another call sets it.
 */
#include "swf/SwfColorTransformWithAlpha.h"

#include <algorithm>

#include "swf/FixedPoint.h"
#include "swf/SwfBitFields.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

void SwfColorTransformWithAlpha::reset() {
  SwfColorTransform::reset();
  alphaMultiplier = 0;
  alphaAddition = 0;
  // The base class has just cleared the flag. With it on, the zero multipliers are really written;
  // left out, they would be read back as 1.0.
  hasMultiply = true;
}

void SwfColorTransformWithAlpha::keepAlpha() {
  alphaMultiplier = fixed8One;
  alphaAddition = 0;
}

void SwfColorTransformWithAlpha::setTint(uint32_t colorRef) {
  // Alpha is 0 after a reset, and as the base call turns the multiply flag on, that 0 would be
  // written and make the result transparent.
  keepAlpha();
  SwfColorTransform::setTint(colorRef);
}

void SwfColorTransformWithAlpha::setBrightness(double level) {
  keepAlpha();
  SwfColorTransform::setBrightness(level);
}

void SwfColorTransformWithAlpha::setMultiplyColor(uint32_t colorRef) {
  keepAlpha();
  SwfColorTransform::setMultiplyColor(colorRef);
}

void SwfColorTransformWithAlpha::setAlpha(double level) {
  alphaMultiplier = toFixed8(std::clamp(level, 0.0, 1.0));
  redMultiplier = greenMultiplier = blueMultiplier = fixed8One;
  hasMultiply = true;
  // The add group is written even when its terms are all 0.
  hasAdd = true;
}

void SwfColorTransformWithAlpha::setAlphaMultiplier(int32_t value, bool alsoColors) {
  alphaMultiplier = value;
  hasMultiply = true;
  // Otherwise the colour multipliers stay as they are, which is 0 after a reset.
  if (alsoColors) redMultiplier = greenMultiplier = blueMultiplier = fixed8One;
}

uint32_t SwfColorTransformWithAlpha::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  // Every term counts towards the shared bit count, written or not.
  const int n = signedFieldBits({redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier, redAddition,
                                 greenAddition, blueAddition, alphaAddition},
                                maxTermBits);
  buffer.writeBits(hasAdd ? 1 : 0, 1);
  buffer.writeBits(hasMultiply ? 1 : 0, 1);
  buffer.writeBits(static_cast<uint32_t>(n), 4);
  if (hasMultiply)
    writeSignedFields(buffer, n, {redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier});
  if (hasAdd) writeSignedFields(buffer, n, {redAddition, greenAddition, blueAddition, alphaAddition});
  return buffer.size() - before;
}

uint32_t SwfColorTransformWithAlpha::read(SwfReader& reader) {
  const auto start = reader.position();
  reset();
  hasAdd = reader.readBits(1, false) != 0;
  // Held apart from hasMultiply, which ends up true whatever the file says.
  const bool multiplyTerms = reader.readBits(1, false) != 0;
  const int n = reader.readBits(4, false);
  if (multiplyTerms) {
    redMultiplier = reader.readBits(n, true);
    greenMultiplier = reader.readBits(n, true);
    blueMultiplier = reader.readBits(n, true);
    alphaMultiplier = reader.readBits(n, true);
  } else {
    redMultiplier = greenMultiplier = blueMultiplier = alphaMultiplier = fixed8One;
  }
  if (hasAdd) {
    redAddition = reader.readBits(n, true);
    greenAddition = reader.readBits(n, true);
    blueAddition = reader.readBits(n, true);
    alphaAddition = reader.readBits(n, true);
  }
  // Without multiply terms in the file the identity multipliers above are written back
  // explicitly.
  hasMultiply = true;
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
