#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fla/CPicFrame.h"
#include "fla/FlaFormat.h"

namespace quillora {

class FlaArchive;

class FlaTimeline;

// A layer of a timeline: its keyframes in time order, each starting where the one before
// it ends.
class CPicLayer {
 public:
  // What the player counts of a timeline: published, the layer becomes part of a sprite
  // or movie of at most this many frames.
  static constexpr int32_t kMostFrames = 65535;

  // Takes the next number of the layer counter: the very first layer of a program run is
  // flagged as such, and the layer is named after the number until its timeline renames it.
  CPicLayer(FlaTimeline* parent, FlaFormat format);

  FlaFormat format() const { return format_; }

  // The keyframes (each announced by its class tag), then the layer record.
  uint32_t write(FlaArchive& archive) const;
  uint32_t writeFrames(FlaArchive& archive) const;
  FlaTimeline* parent() const { return parent_; }

  CPicFrame* addFrame();
  // Null when the layer has no keyframes.
  CPicFrame* firstFrame() const;
  CPicFrame* lastFrame() const;
  // Takes the last keyframe off the layer and hands it over; null when there is none.
  std::unique_ptr<CPicFrame> takeLastFrame();
  const std::vector<std::unique_ptr<CPicFrame>>& frames() const { return frames_; }

  // Frames the layer spans: each keyframe lasts its extra frames + 1.
  int32_t countFrames() const;
  // Whether a keyframe was given a longer span than it holds, or the layer runs past
  // kMostFrames: the timeline built into it is cut then.
  bool framesRanOut() const;
  // Instances on all keyframes.
  int32_t countSprites() const;

  void setName(std::string_view name) { name_ = name; }
  const std::string& name() const { return name_; }

  // Packed RGBA.
  void setOutlineColor(uint32_t color) { outlineColor_ = color; }
  uint32_t outlineColor() const { return outlineColor_; }
  uint8_t firstLayerFlag() const { return firstLayerFlag_; }
  void setVisible(uint8_t visible) { visible_ = visible; }
  uint8_t visible() const { return visible_; }
  void setLocked(uint8_t locked) { locked_ = locked; }
  uint8_t locked() const { return locked_; }
  // Bits 0 and 2 change the older layer record; the newer one stores the low byte.
  void setLayerFlags(int32_t flags) { layerFlags_ = flags; }
  int32_t layerFlags() const { return layerFlags_; }
  // Kept with the layer; no written record refers to it.
  void setLinkedLayer(CPicLayer* layer) { linkedLayer_ = layer; }
  CPicLayer* linkedLayer() const { return linkedLayer_; }

  // Record values that nothing changes (only the newer format writes them).
  uint8_t spareByte() const { return spareByte_; }
  int32_t spareInt() const { return spareInt_; }

 private:
  FlaFormat format_;
  uint32_t outlineColor_;
  uint8_t firstLayerFlag_;
  uint8_t visible_ = 1;
  uint8_t locked_ = 0;
  uint8_t spareByte_ = 0;
  std::string name_;
  int32_t spareInt_ = 1;
  int32_t layerFlags_ = 0;
  CPicLayer* linkedLayer_ = nullptr;
  FlaTimeline* parent_;
  std::vector<std::unique_ptr<CPicFrame>> frames_;
};

}  // namespace quillora
