#include "fla/FlaTimeline.h"

#include <string>

namespace quillora {

CPicLayer* FlaTimeline::addLayer() {
  auto layer = std::make_unique<CPicLayer>(this, format_);
  ++layerCount_;
  layer->setName("Layer " + std::to_string(layerCount_));
  return layers_.emplace_back(std::move(layer)).get();
}

}  // namespace quillora
