/*
 * Holds one gradient stop, keeping its position within a byte: a ratio of 300 becomes 255, and -5
 * becomes 0.
 */
#include "fla/FlaGradientEntry.h"

#include <algorithm>

#include "fla/FlaColorRef.h"

namespace quillora {

FlaGradientEntry::FlaGradientEntry(uint32_t colorRef, int32_t ratio)
    : ratio_(std::clamp(ratio, 0, 255)), color_(packOpaque(colorRef)) {}

void FlaGradientEntry::setColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  color_ = packRgba(red, green, blue, alpha);
}

}  // namespace quillora
