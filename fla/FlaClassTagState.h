#pragma once
#include <cstdint>

namespace quillora {

// What the archive writers remember while they announce records by class tag: a class is
// spelled out by name the first time a stream uses it and referred to by index afterwards,
// and the indexes shift with the empty keyframes and empty layers written before the
// first ones with content.
struct FlaClassTagState {
  // How often each class tag has been written; 0 selects the long form.
  int32_t layerUses = 0;
  int32_t frameUses = 0;
  int32_t spriteUses = 0;
  int32_t textUses = 0;
  int32_t bitmapUses = 0;
  int32_t buttonUses = 0;

  // Keyframes without children written before the first keyframe with children.
  int32_t emptyFrames = 0;
  bool emptyFramesStopped = false;
  // Layers without keyframes written before the first layer with keyframes.
  int32_t emptyLayers = 0;
  bool emptyLayersStopped = false;

  // Everything back to the start of an export.
  void clear() { *this = FlaClassTagState(); }

  // A page or symbol stream spells out its own class names, the button's included: a
  // reader of one stream cannot resolve a short tag that points into another stream.
  void startStream() { clear(); }
};

}  // namespace quillora
