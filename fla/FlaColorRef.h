#pragma once
#include <cstdint>

#include "foundation/util/Conversions.h"

namespace quillora {

// Effects give colours as COLORREF values (0x00BBGGRR); authoring documents store packed
// RGBA (packRgba).

constexpr uint8_t colorRefRed(uint32_t colorRef) {
  return static_cast<uint8_t>(colorRef);
}
constexpr uint8_t colorRefGreen(uint32_t colorRef) {
  return static_cast<uint8_t>(colorRef >> 8);
}
constexpr uint8_t colorRefBlue(uint32_t colorRef) {
  return static_cast<uint8_t>(colorRef >> 16);
}

// The COLORREF's colour, fully opaque.
constexpr uint32_t packOpaque(uint32_t colorRef) {
  return packRgba(colorRefRed(colorRef), colorRefGreen(colorRef), colorRefBlue(colorRef), 0xFF);
}

}  // namespace quillora
