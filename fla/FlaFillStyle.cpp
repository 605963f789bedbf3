#include "fla/FlaFillStyle.h"

#include "foundation/util/Conversions.h"

namespace quillora {

FlaFillStyle::FlaFillStyle(uint8_t type) : color_(packRgba(0, 0, 0, 255)), type_(type) {}

}  // namespace quillora
