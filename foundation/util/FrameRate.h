#pragma once
#include <cmath>
#include <cstdint>

namespace quillora {

// A movie's frame rate as its files carry it: whole frames per second in one byte and
// 256ths of a frame in another, both truncated (8.8 fixed point). The SWF header holds it
// so; the FLA document holds the same value in 16.16, so that both play at one rate.
struct StoredFrameRate {
  uint8_t whole = 0;
  uint8_t fraction = 0;

  static StoredFrameRate of(float rate) {
    const float whole = std::trunc(rate);
    return {static_cast<uint8_t>(static_cast<int>(whole)),
            static_cast<uint8_t>(static_cast<int>((rate - whole) * 256.0f))};
  }
  // 16.16, the fraction's byte the higher one of the low half.
  uint32_t fixed16() const { return uint32_t{whole} << 16 | uint32_t{fraction} << 8; }
  float rate() const { return static_cast<float>(whole) + static_cast<float>(fraction) / 256.0f; }
};

}  // namespace quillora
