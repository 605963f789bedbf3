#pragma once
// Reading effect clips and symbols back in tests: where a depth is placed in a frame, the
// frames that stop, and an FLA symbol's layers and keyframe spans.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ItemBuildFixture.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"

namespace quillora::test {

// The placement of the depth in the sprite's frame, if any.
inline const PlaceObject2Tag* placementAt(const DefineSpriteTag& sprite, int frame, uint16_t depth) {
  for (const FrameTag& entry : framedTags(sprite)) {
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (entry.frame == frame && place != nullptr && place->depth == depth) return place;
  }
  return nullptr;
}

// Frames of the clip holding an ActionStop.
inline std::vector<int> stopFrames(const DefineSpriteTag& clip) {
  std::vector<int> frames;
  for (const FrameTag& entry : framedTags(clip)) {
    const auto* script = dynamic_cast<const DoActionTag*>(entry.tag);
    if (script == nullptr) continue;
    for (const auto& action : script->actions()) {
      if (action->actionCode() == 0x07) frames.push_back(entry.frame);
    }
  }
  return frames;
}

inline std::vector<std::string> layerNames(const FlaSymbol& symbol) {
  std::vector<std::string> names;
  for (const auto& layer : symbol.timeline()->layers()) names.push_back(layer->name());
  return names;
}

// The spans of the layer's keyframes, in frames.
inline std::vector<int32_t> frameSpans(const CPicLayer& layer) {
  std::vector<int32_t> spans;
  for (const auto& frame : layer.frames()) spans.push_back(frame->frameSpan());
  return spans;
}

}  // namespace quillora::test
