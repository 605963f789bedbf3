#pragma once
#include <cstdint>
#include <limits>

namespace quillora {

// Matrix scale and rotate-skew values are 16.16 fixed point; colour-transform multipliers
// are 8.8. Conversions round as value x one + 0.5, truncated toward zero, which is the
// rounding the movies were always made with (negative values therefore round up).

inline constexpr int32_t fixed16One = 0x10000;
inline constexpr int32_t fixed8One = 256;

namespace detail {
inline int32_t truncateToInt32(double value) {
  // Saturate before converting: a double beyond the int32 range has no defined conversion.
  constexpr double low = std::numeric_limits<int32_t>::min();
  constexpr double high = std::numeric_limits<int32_t>::max();
  if (!(value >= low)) return value != value ? 0 : std::numeric_limits<int32_t>::min();
  if (value >= high) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}
}  // namespace detail

// 16.16 fixed point of a scale or rotate-skew factor (1.0 -> 0x10000).
inline int32_t toFixed16(double value) {
  return detail::truncateToInt32(value * 65536.0 + 0.5);
}

// 8.8 fixed point of a level (1.0 -> 256).
inline int32_t toFixed8(double level) {
  return detail::truncateToInt32(level * 256.0 + 0.5);
}

// 8.8 fixed point of a colour channel 0..255 taken as a level 0..1 (255 -> 256). The
// division comes after the multiplication, as it always has: 128 gives 129.
inline int32_t channelToFixed8(uint8_t channel) {
  return detail::truncateToInt32(channel * 256.0 / 255.0 + 0.5);
}

}  // namespace quillora
