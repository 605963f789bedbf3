#pragma once
// The shared bit count of an edge record's deltas: stored as count - 2 in four bits, so
// at most 17 signed bits.
#include <algorithm>
#include <initializer_list>

#include "swf/SwfBitFields.h"

namespace quillora {

inline constexpr int maxEdgeBits = 17;

inline int edgeFieldBits(std::initializer_list<int32_t> deltas) {
  return std::max(signedFieldBits(deltas, maxEdgeBits), 2);
}

}  // namespace quillora
