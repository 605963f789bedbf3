/*
 * Fills in and serialises a colour effect held as one multiplier and one offset per channel. The
 * two setters overwrite different sets of fields, so their order matters: setTint() after
 * setAlpha() resets alpha, while setAlpha() after setTint() keeps the tint's offsets but restores
 * the colour multipliers.
 */
#include "fla/FlaColorTransform.h"

#include <algorithm>
#include <cmath>

#include "fla/FlaArchive.h"
#include "fla/FlaColorRef.h"

namespace quillora {
namespace {

// Rounds to nearest: 128 gives 128.5 before the half is added and becomes 129, and 255 becomes
// 256.
int16_t tintOffset(uint8_t channel) {
  return static_cast<int16_t>(static_cast<int32_t>(channel * 256.0 / 255.0 + 0.5));
}

}  // namespace

void FlaColorTransform::setTint(uint32_t colorRef) {
  redMultiplier = 0;
  greenMultiplier = 0;
  blueMultiplier = 0;
  redOffset = tintOffset(colorRefRed(colorRef));
  greenOffset = tintOffset(colorRefGreen(colorRef));
  blueOffset = tintOffset(colorRefBlue(colorRef));
  alphaMultiplier = kOne;
  alphaOffset = 0;
}

void FlaColorTransform::setAlpha(double alpha) {
  double multiplier = std::trunc(alpha * 256 + 0.5);
  // A NaN or out-of-range alpha must not wrap the unsigned multiplier.
  if (!(multiplier >= 0)) multiplier = 0;
  // The limits apply before the cast, since converting a double outside the target's range is
  // undefined.
  if (multiplier > 0xFFFF) multiplier = 0xFFFF;
  alphaMultiplier = static_cast<uint16_t>(multiplier);
  redMultiplier = kOne;
  greenMultiplier = kOne;
  blueMultiplier = kOne;
}

}  // namespace quillora

namespace quillora {

// Returns the number of bytes appended, 16 for eight 16-bit values.
uint32_t FlaColorTransform::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  archive.writeUInt16(alphaMultiplier);
  archive.writeInt16(alphaOffset);
  archive.writeUInt16(redMultiplier);
  archive.writeInt16(redOffset);
  archive.writeUInt16(greenMultiplier);
  archive.writeInt16(greenOffset);
  archive.writeUInt16(blueMultiplier);
  archive.writeInt16(blueOffset);
  return archive.size() - start;
}

}  // namespace quillora
