#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "swf/SwfOutputBuffer.h"

namespace quillora {

// Largest |value| of a group of signed fields, for one shared bit count.
inline uint32_t largestMagnitude(std::initializer_list<int32_t> values) {
  uint32_t largest = 0;
  for (int32_t v : values) {
    // Through 64 bits so that INT32_MIN has a magnitude.
    const int64_t wide = v;
    largest = std::max(largest, static_cast<uint32_t>(wide < 0 ? -wide : wide));
  }
  return largest;
}

// The shared bit count of a group of signed fields, no larger than the count field can
// hold (31 for the 5-bit fields of RECT and MATRIX, 15 for the 4-bit field of CXFORM).
inline int signedFieldBits(std::initializer_list<int32_t> values, int maxBits) {
  return std::min(bitsForValue(largestMagnitude(values), true), maxBits);
}

// Writes each value as a signed field of `bits` bits. A value the field cannot hold
// (only possible when the count was capped) is saturated rather than cut, so the stream
// stays aligned and the value keeps its sign.
inline void writeSignedFields(SwfOutputBuffer& buffer, int bits, std::initializer_list<int32_t> values) {
  if (bits <= 0) return;
  const int64_t high = (int64_t{1} << (bits - 1)) - 1;
  const int64_t low = -(int64_t{1} << (bits - 1));
  for (int32_t v : values) {
    const int64_t fitted = std::clamp<int64_t>(v, low, high);
    buffer.writeBits(static_cast<uint32_t>(fitted), bits);
  }
}

}  // namespace quillora
