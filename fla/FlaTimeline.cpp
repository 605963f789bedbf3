/*
 * Creates and owns layers, and writes them as the body of a page or symbol stream. The class-tag
 * state is shared through the global counters, so write restarts it before writeLayers tags each
 * layer; calling writeLayers alone continues from the current state.
 */
#include "fla/FlaTimeline.h"

#include <algorithm>
#include <string>

#include "fla/FlaArchive.h"
#include "fla/FlaCounters.h"

namespace quillora {

// The timeline keeps ownership, and the returned pointer stays valid as more layers are added,
// until deleteLayers.
CPicLayer* FlaTimeline::addLayer() {
  auto layer = std::make_unique<CPicLayer>(this, format_);
  ++layerCount_;
  layer->setName("Layer " + std::to_string(layerCount_));
  return layers_.emplace_back(std::move(layer)).get();
}

bool FlaTimeline::framesRanOut() const {
  return std::any_of(layers_.begin(), layers_.end(), [](const auto& layer) { return layer->framesRanOut(); });
}

}  // namespace quillora

namespace quillora {

uint32_t FlaTimeline::writeLayers(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  FlaClassTagState& tags = flaCounters().classTags;
  for (const auto& layer : layers_) {
    archive.writeClassTag(FlaClass::Layer, format_, 3, tags);
    layer->write(archive);
  }
  return archive.size() - start;
}

uint32_t FlaTimeline::write(FlaArchive& archive) const {
  const uint32_t start = archive.size();
  flaCounters().classTags.startStream();
  if (!layers_.empty()) writeLayers(archive);
  archive.writeRun({0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80});
  if (format_ == FlaFormat::V7) {
    archive.writeByte(0x05);
    // One more than the layers present: 3 layers give 4, and the cap holds the value within 16
    // bits.
    archive.writeUInt16(static_cast<uint32_t>(std::min<size_t>(layers_.size() + 1, 0xFFFF)));
    archive.writeRun({0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
  } else {
    archive.writeRun({0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00});
  }
  return archive.size() - start;
}

}  // namespace quillora
