/*
 * Keeps a layer's keyframes in order, measures them and serialises them ahead of the layer's own
 * record. A layer takes a number from a shared counter when it is built, which decides its default
 * name and first-layer flag. Writing also updates the shared class tag state: a layer without
 * keyframes raises the empty-layer count until a layer with keyframes stops it. Layers must
 * therefore be written in order.
 */
#include "fla/CPicLayer.h"

#include <algorithm>
#include <limits>

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"
#include "foundation/util/Conversions.h"

namespace quillora {

CPicLayer::CPicLayer(FlaTimeline* parent, FlaFormat format)
    : format_(format), outlineColor_(packRgba(0, 0, 255, 255)), parent_(parent) {
  const int32_t number = FlaCounters::takeNext(flaCounters().layer);
  firstLayerFlag_ = number == 1 ? 1 : 0;
  name_ = "Layer " + std::to_string(number);
}

CPicFrame* CPicLayer::addFrame() {
  return frames_.emplace_back(std::make_unique<CPicFrame>(format_)).get();
}

CPicFrame* CPicLayer::firstFrame() const {
  return frames_.empty() ? nullptr : frames_.front().get();
}

CPicFrame* CPicLayer::lastFrame() const {
  return frames_.empty() ? nullptr : frames_.back().get();
}

std::unique_ptr<CPicFrame> CPicLayer::takeLastFrame() {
  if (frames_.empty()) return nullptr;
  std::unique_ptr<CPicFrame> last = std::move(frames_.back());
  frames_.pop_back();
  return last;
}

int32_t CPicLayer::countFrames() const {
  // Summed in 64 bits, as 32769 keyframes of 65535 frames already pass the int32_t limit; the
  // result is then capped instead of wrapping.
  int64_t total = 0;
  for (const auto& frame : frames_) total += frame->frameSpan();
  return total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(total);
}

bool CPicLayer::framesRanOut() const {
  // Both tests are needed: a single keyframe given 70000 extra frames is cut to a span of 65535,
  // which does not exceed kMostFrames, so only its flag shows the loss.
  return countFrames() > kMostFrames ||
         std::any_of(frames_.begin(), frames_.end(), [](const auto& frame) { return frame->spanRanOut(); });
}

int32_t CPicLayer::countSprites() const {
  size_t total = 0;
  for (const auto& frame : frames_) total += frame->sprites().size();
  return static_cast<int32_t>(total);
}

}  // namespace quillora

namespace quillora {

uint32_t CPicLayer::writeFrames(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  FlaClassTagState& tags = flaCounters().classTags;
  for (const auto& frame : frames_) {
    archive.writeClassTag(FlaClass::Frame, format_, tags.emptyLayers + 5, tags);
    frame->write(archive);
  }
  return archive.size() - start;
}

uint32_t CPicLayer::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  writeFrames(archive);
  // Empty layers before the first one with keyframes shift the later class indexes.
  FlaClassTagState& tags = flaCounters().classTags;
  if (frames_.empty()) {
    if (!tags.emptyLayersStopped) ++tags.emptyLayers;
  } else {
    tags.emptyLayersStopped = true;
  }
  const bool v7 = format_ == FlaFormat::V7;
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80});
  archive.writeByte(v7 ? 0x0B : 0x08);
  if (v7) {
    archive.writeWideMarker();
    archive.writeWideShort(name_);
  } else {
    archive.writeCountedText(name_);
  }
  archive.writeByte(firstLayerFlag_);
  // Stored inverted: the record holds 1 for a hidden layer.
  archive.writeByte(visible_ ? 0 : 1);
  archive.writeByte(locked_);
  archive.writeUInt32(0xFFFFFFFF);
  archive.writeUInt32(outlineColor_);
  if (v7) {
    archive.writeByte(spareByte_);
    archive.writeZeros(3);
    archive.writeByte(static_cast<uint32_t>(spareInt_) & 0xFF);
    archive.writeZeros(3);
    archive.writeByte(static_cast<uint32_t>(layerFlags_) & 0xFF);
    archive.writeRun({0x00, 0x00, 0x01, 0x01});
  } else {
    archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});
    archive.writeByte(layerFlags_ & 1);
    archive.writeRun({0x00, 0x00});
    // Bit 2 makes the older record three bytes shorter. Flags of 5 write 1 for bit 0 and skip
    // these zeros; flags of 1 write 1 and keep them.
    if ((layerFlags_ & 4) == 0) archive.writeZeros(3);
  }
  return archive.size() - start;
}

}  // namespace quillora
