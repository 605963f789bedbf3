/*
 * Holds one keyframe's children, shape, script and timing, and serialises them. The add methods
 * create children in the keyframe's own format and keep ownership. write puts the children first,
 * each behind a class tag, then the shape, timing, label and script. The tag indexes depend on
 * counters shared through flaCounters(), so keyframes must be written in document order, and
 * writing an empty one twice can count it twice.
 */
#include "fla/CPicFrame.h"

#include <algorithm>
#include <limits>

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"

namespace quillora {

CPicFrame::CPicFrame(FlaFormat format)
    : format_(format), shape_(std::make_unique<FlaShape>()), script_(std::make_unique<FlaScript>(format)) {}

CPicSprite* CPicFrame::addSprite() {
  // The list holds pointers to its members, so the returned one stays valid when later additions
  // move the list's storage.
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

void CPicFrame::setDuration(int64_t extraFrames) {
  // The flag is taken from the uncut value, since the clamp below hides the excess: 70000 gives
  // true and 65534 extra frames, -3 gives false and 0.
  spanRanOut_ = extraFrames > kMaxExtraFrames;
  extraFrames_ = static_cast<uint16_t>(std::clamp<int64_t>(extraFrames, 0, kMaxExtraFrames));
}

void CPicFrame::setEase(int32_t ease) {
  // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits. An
  // ease of 100 is stored as -100, and 40000 as -32768.
  const int64_t negated = -static_cast<int64_t>(ease);
  storedEase_ = static_cast<int16_t>(
      std::clamp<int64_t>(negated, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void CPicFrame::setRotateCount(int32_t count) {
  rotateCount_ = static_cast<uint16_t>(std::clamp(count, 0, 0xFFFF));
}

void CPicFrame::reset() {
  extraFrames_ = 0;
  spanRanOut_ = false;
  tweenOptions_ = kDefaultTweenOptions;
  motionTween_ = 0;
  storedEase_ = 0;
  rotateDirection_ = 0;
  rotateCount_ = 0;
  tweenKind_ = 0;
  // Replaces the objects, so references taken earlier from shape() or script() dangle after this.
  if (format_ == FlaFormat::V7) {
    script_ = std::make_unique<FlaScript>(format_);
    shape_ = std::make_unique<FlaShape>();
  }
}

}  // namespace quillora

namespace quillora {

namespace {

// A list's share of the class indexes: its length + 1 when it has members, else 0.
int32_t indexShare(size_t count) {
  return count == 0 ? 0 : static_cast<int32_t>(std::min<size_t>(count, 0xFFFF)) + 1;
}

}  // namespace

uint32_t CPicFrame::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  const bool v7 = format_ == FlaFormat::V7;
  FlaClassTagState& tags = flaCounters().classTags;
  // Empty keyframes before the first one with children shift the later class indexes.
  if (!hasChildren()) {
    if (!tags.emptyFramesStopped) ++tags.emptyFrames;
  } else {
    tags.emptyFramesStopped = true;
  }

  const int32_t s = indexShare(sprites_.size());
  const int32_t t = indexShare(texts_.size());
  const int32_t b = indexShare(buttons_.size());
  const size_t childCount = sprites_.size() + texts_.size() + buttons_.size() + bitmaps_.size();
  size_t written = 0;
  auto announce = [&](FlaClass kind, int32_t share) {
    // The index grows by the shares of the lists written earlier. With no empty frames or layers,
    // 2 sprites and 1 text, s is 3 and t is 2, so a button gets 0 + 0 + 5 + 7 = 12.
    archive.writeClassTag(kind, format_, tags.emptyFrames + tags.emptyLayers + share + 7, tags);
    ++written;
    // The count is already raised here, so it equals childCount only for the last child across the
    // four lists: of 3 children, the third gets 0x02.
    if (v7) archive.writeByte(written == childCount ? 0x02 : 0x00);
    archive.writeRun({0x00, 0x00});
  };
  for (const auto& sprite : sprites_) {
    announce(FlaClass::Sprite, 0);
    sprite->write(archive);
  }
  for (const auto& text : texts_) {
    announce(FlaClass::Text, s);
    text->write(archive);
  }
  for (const auto& button : buttons_) {
    announce(FlaClass::Button, s + t);
    button->write(archive);
  }
  for (const auto& bitmap : bitmaps_) {
    announce(FlaClass::Bitmap, s + t + b);
    bitmap->write(archive);
  }

  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0x01});
  archive.writeZeros(11);
  archive.writeByte(0x01);
  archive.writeZeros(9);
  archive.writeByte(0x05);
  shape_->write(archive);
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(v7 ? 0x17 : 0x15)});
  // Cannot wrap: extraFrames_ is at most 65534, so the stored span runs from 1 to 65535.
  archive.writeUInt16(static_cast<uint32_t>(extraFrames_) + 1);
  archive.writeByte(motionTween_);
  archive.writeByte(tweenOptions_);
  archive.writeInt16(storedEase_);
  archive.writeZeros(11);
  archive.writeRun({0xFF, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF});
  if (v7) {
    archive.writeWideMarker();
    archive.writeWideShort(label_);
    archive.writeRun(
        {0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x5D, 0x6E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    archive.writeWideMarker();
    if (!script_->empty()) {
      script_->write(archive);
      archive.writeZeros(3);
    } else {
      archive.writeZeros(4);
    }
  } else {
    archive.writeCountedText(label_);
    archive.writeZeros(4);
    if (!script_->empty()) {
      script_->write(archive);
    } else {
      archive.writeRun({0x02, 0x00, 0x00, 0x00});
    }
  }
  archive.writeByte(rotateDirection_);
  archive.writeZeros(3);
  archive.writeUInt16(rotateCount_);
  if (v7) {
    // Kind 1 sets this flag and kind 2 the later one; other kinds leave both 0.
    archive.writeByte(tweenKind_ == 1 ? 1 : 0);
    archive.writeZeros(10);
    archive.writeWideMarker();
    archive.writeRun({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    archive.writeByte(tweenKind_ == 2 ? 1 : 0);
    archive.writeZeros(3);
  } else {
    archive.writeZeros(15);
    archive.writeRun({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
  }
  return archive.size() - start;
}

}  // namespace quillora
