#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillora::EffectCommon {

// The rules a value is held to before a build takes it, and those for values a file or an
// edit gives that are no number.

// The farthest distance or offset (either way, in pixels) the builds take: in twips, four
// times over, it still fits 32 bits, so that their sums of distances, stage sizes and
// letter places cannot overflow.
inline constexpr int32_t kMostDistancePixels = std::numeric_limits<int32_t>::max() / 80;

// Sums and products of frames, milliseconds and twips are taken in 64 bits and saturate at
// the 32-bit range instead of wrapping.
inline int32_t saturated(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A decimal held to low..high; NaN and the infinities keep the value held.
double decimalWithin(double value, double old, double low, double high);
// A decimal held to low..high, the infinities too; NaN keeps the value held.
double numberWithin(double value, double old, double low, double high);

}  // namespace quillora::EffectCommon
