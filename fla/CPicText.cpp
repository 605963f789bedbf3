#include "fla/CPicText.h"

#include <algorithm>

#include "foundation/util/Conversions.h"

namespace quillora {

CPicText::CPicText(FlaFormat format)
    : format_(format), color_(packRgba(0, 0, 255, 255)), matrix_(std::make_unique<FlaMatrix>()) {}

void CPicText::setText(std::string_view text) {
  // The length field would wrap and no longer match the bytes written after it.
  text_ = text.substr(0, kMaxTextLength);
}

void CPicText::setFontHeight(int32_t height) {
  fontHeight_ = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
}

void CPicText::setPosition(int32_t x, int32_t y) {
  matrix_->translateX = x;
  matrix_->translateY = y;
}

}  // namespace quillora
