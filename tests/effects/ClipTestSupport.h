#pragma once
// Reading effect clips and symbols back in tests: a movie and an FLA document of the item
// "Hi" built with the effect, where a depth is placed in a frame, what it shows there, the
// frames that stop, and an FLA symbol's layers and keyframe spans.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ItemBuildFixture.h"
#include "engine/TextEffect.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/FlaDocument.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "support/TestSupport.h"
#include "swf/DefineShape3Tag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DoActionTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"
#include "swf/SwfRecord.h"

namespace quillora::test {

// The item "Hi" in a font of the size on a 320 x 240 stage.
struct HiStageItem : ItemFixture {
  explicit HiStageItem(int size = 24) : ItemFixture("Hi") {
    source.layout.fontSize = size;
    EXPECT_TRUE(source.font.font.setSize(size));
    stageWidthPx = 320;
    stageHeightPx = 240;
  }
};

// A movie of the item with the effect, its sprite at (120, 100) px, read back.
struct ItemMovie {
  HiStageItem item;
  std::filesystem::path path;
  // The item's sprite.
  uint16_t spriteId = 0;
  std::unique_ptr<ReadMovie> movie;
  // The test's scratch folder is emptied when asked for: movies kept together name theirs.
  ItemMovie(TextEffect& effect, const std::string& name, const std::filesystem::path& folder = {},
            int size = 24)
      : item(size), path((folder.empty() ? scratchFolder() : folder) / (name + ".swf")) {
    spriteId = item.writeMovie(effect, path, 6, 120, 100);
    EXPECT_NE(spriteId, 0);
    movie = std::make_unique<ReadMovie>(path);
  }
  const DefineSpriteTag* sprite(uint16_t id) const { return movie->sprite(id); }
  template <class Tag>
  const Tag* character(uint16_t id) const {
    for (const auto& tag : movie->tags) {
      const auto* typed = dynamic_cast<const Tag*>(tag.get());
      if (typed != nullptr && typed->getId() == id) return typed;
    }
    return nullptr;
  }
  const DefineShape3Tag* shape(uint16_t id) const { return character<DefineShape3Tag>(id); }
  // Every character the movie defines.
  std::set<uint16_t> defined() const {
    std::set<uint16_t> ids;
    for (const auto& tag : movie->tags)
      if (const auto* character = dynamic_cast<const SwfCharacterTag*>(tag.get()))
        ids.insert(character->getId());
    return ids;
  }
};

// The item's FLA document with the effect, 12 fps on the stage.
struct ItemFlaDocument {
  HiStageItem item;
  FlaDocument document{FlaFormat::V7};
  explicit ItemFlaDocument(TextEffect& effect, int size = 24) : item(size) {
    document.setFrameRate(12);
    document.setSize(320, 240, FlaDocument::kPixels);
    item.fonts.addFlaLetterSymbols(document);
    effect.buildFlaItem(item.item, item.source, document);
  }
  const FlaSymbol* symbol(const std::string& name) const {
    for (const auto& s : document.symbols())
      if (s->name() == name) return s.get();
    return nullptr;
  }
};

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

// What the copy at a depth shows in a frame: the last matrix and alpha given to it up to
// that frame. A matrix without a scale reads as scale 1; alpha is 256 without a transform.
struct DepthPose {
  SwfMatrix matrix;
  int alpha = 256;
};

inline DepthPose depthPoseAt(const DefineSpriteTag& clip, int frame, uint16_t depth = 1) {
  DepthPose pose;
  pose.matrix.scaleX = pose.matrix.scaleY = 0x10000;
  for (const FrameTag& entry : framedTags(clip)) {
    if (entry.frame > frame) break;
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(entry.tag);
    if (place == nullptr || place->depth != depth) continue;
    if (const SwfMatrix* m = place->matrix()) {
      pose.matrix = *m;
      if (!m->hasScale) pose.matrix.scaleX = pose.matrix.scaleY = 0x10000;
    }
    if (const SwfColorTransformWithAlpha* t = place->colorTransform()) pose.alpha = t->alphaMultiplier;
  }
  return pose;
}

// The whole matrix the letter shows in each frame: the last depth-1 placement's.
inline std::vector<SwfMatrix> letterMatrices(const DefineSpriteTag& clip) {
  std::vector<SwfMatrix> matrices;
  SwfMatrix shown;
  for (const auto& tag : clip.controlTags()) {
    if (tag->tagCode() == TagCode::ShowFrame) {
      matrices.push_back(shown);
      continue;
    }
    const auto* place = dynamic_cast<const PlaceObject2Tag*>(tag.get());
    if (place != nullptr && place->depth == 1 && place->matrix() != nullptr) shown = *place->matrix();
  }
  return matrices;
}

// Translation, scales (1.0 when missing) and rotate-skews (0 when missing).
inline std::vector<int32_t> matrixFields(const SwfMatrix& m) {
  return {m.translateX,
          m.translateY,
          m.hasScale ? m.scaleX : 0x10000,
          m.hasScale ? m.scaleY : 0x10000,
          m.hasRotate ? m.rotateSkew0 : 0,
          m.hasRotate ? m.rotateSkew1 : 0};
}

inline std::vector<std::string> layerNames(const FlaSymbol& symbol) {
  std::vector<std::string> names;
  for (const auto& layer : symbol.timeline()->layers()) names.push_back(layer->name());
  return names;
}

// The symbol's layer of the name, if any.
inline const CPicLayer* layerNamed(const FlaSymbol& symbol, const std::string& name) {
  for (const auto& layer : symbol.timeline()->layers())
    if (layer->name() == name) return layer.get();
  return nullptr;
}

// The spans of the layer's keyframes, in frames.
inline std::vector<int32_t> frameSpans(const CPicLayer& layer) {
  std::vector<int32_t> spans;
  for (const auto& frame : layer.frames()) spans.push_back(frame->frameSpan());
  return spans;
}

}  // namespace quillora::test
