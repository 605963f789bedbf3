#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "fla/CPicLayer.h"
#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;

// The layers of a page or a symbol, listed in creation order.
class FlaTimeline {
 public:
  explicit FlaTimeline(FlaFormat format) : format_(format) {}

  FlaFormat format() const { return format_; }

  // Everything of a page or symbol stream after its CPicPage tag: the class-tag state
  // starts afresh, then the layers and the trailer. Returns the bytes appended.
  uint32_t write(FlaArchive& archive) const;
  // Each layer's class tag and the layer.
  uint32_t writeLayers(FlaArchive& archive) const;

  // The k-th layer added to a timeline is called "Layer k", whatever the layer counter says.
  CPicLayer* addLayer();
  // Empties the list; the count goes on, so later layers keep distinct names.
  void deleteLayers() { layers_.clear(); }

  const std::vector<std::unique_ptr<CPicLayer>>& layers() const { return layers_; }
  // Layers made by addLayer.
  int32_t layerCount() const { return layerCount_; }
  // Whether one of the layers ran out of frames (CPicLayer::framesRanOut).
  bool framesRanOut() const;

 private:
  FlaFormat format_;
  std::vector<std::unique_ptr<CPicLayer>> layers_;
  int32_t layerCount_ = 0;
};

}  // namespace quillora
