#include "fla/CPicLayer.h"

#include <limits>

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

int32_t CPicLayer::countFrames() const {
  int64_t total = 0;
  for (const auto& frame : frames_) total += frame->frameSpan();
  return total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(total);
}

int32_t CPicLayer::countSprites() const {
  size_t total = 0;
  for (const auto& frame : frames_) total += frame->sprites().size();
  return static_cast<int32_t>(total);
}

}  // namespace quillora
