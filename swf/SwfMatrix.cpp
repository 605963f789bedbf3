/*
 * Packs a transform into a bit stream and unpacks it again in three groups: scale, rotate-skew,
 * translation. Nothing in the stream names a group, so write() and read() must visit them in the
 * same order. Scale and rotate-skew each follow a one-bit flag; translation has no flag and is
 * always present.
 */
#include "swf/SwfMatrix.h"

#include "swf/FixedPoint.h"
#include "swf/SwfBitFields.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfReader.h"

namespace quillora {

namespace {
// Each bit count is stored in 5 bits.
constexpr int maxMatrixBits = 31;

// Both values go out in the one width stored before them, so read() needs a single count per pair.
void writePair(SwfOutputBuffer& buffer, int32_t a, int32_t b) {
  const int n = signedFieldBits({a, b}, maxMatrixBits);
  buffer.writeBits(static_cast<uint32_t>(n), 5);
  writeSignedFields(buffer, n, {a, b});
}
}  // namespace

void SwfMatrix::setIdentity() {
  scaleX = fixed16One;
  scaleY = fixed16One;
  hasScale = true;
  hasRotate = false;
  translateX = 0;
  translateY = 0;
}

void SwfMatrix::setRotateSkew(int32_t value, bool second, bool rotate) {
  (second ? rotateSkew1 : rotateSkew0) = value;
  hasRotate = rotate;
}

uint32_t SwfMatrix::write(SwfOutputBuffer& buffer) {
  const uint32_t before = buffer.size();
  buffer.writeBits(hasScale ? 1 : 0, 1);
  if (hasScale) writePair(buffer, scaleX, scaleY);
  buffer.writeBits(hasRotate ? 1 : 0, 1);
  if (hasRotate) writePair(buffer, rotateSkew0, rotateSkew1);
  // A zero translation is stored as width 0 with no values after it; read() then gets 0 for both
  // from readBits.
  if (translateX == 0 && translateY == 0) {
    buffer.writeBits(0, 5);
  } else {
    writePair(buffer, translateX, translateY);
  }
  // Bits still pending are not counted: without flags or translation the matrix takes 1 + 1 + 5 =
  // 7 bits, which gives 0 on an empty buffer.
  return buffer.size() - before;
}

uint32_t SwfMatrix::read(SwfReader& reader) {
  const auto start = reader.position();
  hasScale = reader.readBits(1, false) != 0;
  if (hasScale) {
    const int n = reader.readBits(5, false);
    scaleX = reader.readBits(n, true);
    scaleY = reader.readBits(n, true);
  } else {
    // An absent scale becomes 0 here, not 1.0, so hasScale must be consulted before the values are
    // used.
    scaleX = scaleY = 0;
  }
  hasRotate = reader.readBits(1, false) != 0;
  if (hasRotate) {
    const int n = reader.readBits(5, false);
    rotateSkew0 = reader.readBits(n, true);
    rotateSkew1 = reader.readBits(n, true);
  } else {
    rotateSkew0 = rotateSkew1 = 0;
  }
  const int n = reader.readBits(5, false);
  translateX = reader.readBits(n, true);
  translateY = reader.readBits(n, true);
  return static_cast<uint32_t>(reader.position() - start);
}

}  // namespace quillora
