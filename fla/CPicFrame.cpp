#include "fla/CPicFrame.h"

#include <algorithm>
#include <limits>

namespace quillora {

CPicFrame::CPicFrame(FlaFormat format)
    : format_(format), shape_(std::make_unique<FlaShape>()), script_(std::make_unique<FlaScript>(format)) {}

CPicSprite* CPicFrame::addSprite() {
  return sprites_.emplace_back(std::make_unique<CPicSprite>(format_)).get();
}

CPicText* CPicFrame::addText() {
  return texts_.emplace_back(std::make_unique<CPicText>(format_)).get();
}

CPicButton* CPicFrame::addButton() {
  return buttons_.emplace_back(std::make_unique<CPicButton>(format_)).get();
}

CPicBitmap* CPicFrame::addBitmap() {
  return bitmaps_.emplace_back(std::make_unique<CPicBitmap>(format_)).get();
}

void CPicFrame::setShape(std::unique_ptr<FlaShape> shape) {
  shape_ = shape ? std::move(shape) : std::make_unique<FlaShape>();
}

void CPicFrame::setDuration(int32_t extraFrames) {
  extraFrames_ = static_cast<uint16_t>(std::clamp(extraFrames, 0, kMaxExtraFrames));
}

void CPicFrame::setEase(int32_t ease) {
  const int64_t negated = -static_cast<int64_t>(ease);
  storedEase_ = static_cast<int16_t>(
      std::clamp<int64_t>(negated, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void CPicFrame::setRotateCount(int32_t count) {
  rotateCount_ = static_cast<uint16_t>(std::clamp(count, 0, 0xFFFF));
}

void CPicFrame::reset() {
  extraFrames_ = 0;
  tweenOptions_ = kDefaultTweenOptions;
  motionTween_ = 0;
  storedEase_ = 0;
  rotateDirection_ = 0;
  rotateCount_ = 0;
  tweenKind_ = 0;
  if (format_ == FlaFormat::V7) {
    script_ = std::make_unique<FlaScript>(format_);
    shape_ = std::make_unique<FlaShape>();
  }
}

}  // namespace quillora
