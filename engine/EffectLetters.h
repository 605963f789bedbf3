#pragma once
#include <cstdint>

#include "engine/TextEffect.h"

namespace quillora {

class CPicSprite;

// The letters of an effect that places them as instances of its effect clip, or on layers
// of their own.
namespace EffectCommon {

// The size of the item's font in points (0 outside a build): effect clips scale their
// offsets by it.
int32_t fontSizePoints(const TextEffect& effect);

// Letters as instances of the effect clip; the variable in its child ltr or on itself.
// Nothing (depth 0, no layer) while the effect has no clip.
uint16_t placeSwfLetter(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame, int32_t x,
                        int32_t y, SwfFileWriter& movie);
uint16_t placeSwfLetterDirect(TextEffect& effect, TextItem& item, int letterIndex, int32_t frame, int32_t x,
                              int32_t y, SwfFileWriter& movie);
CPicLayer* placeFlaLetter(TextEffect& effect, int letterIndex, int32_t frame, int32_t x, int32_t y,
                          FlaTimeline& timeline);
CPicLayer* placeFlaLetterDirect(TextEffect& effect, int letterIndex, int32_t frame, int32_t x, int32_t y,
                                FlaTimeline& timeline);

// A letter's own layer in the item timeline, for effects that place the glyph
// themselves: empty until the letter's start frame, then the keyframes asked for. A
// keyframe of no frames is not made: its span would have to be stored as -1.
class FlaLetterLayer {
 public:
  FlaLetterLayer(FlaTimeline& timeline, int32_t startFrame);
  CPicLayer* layer() const { return layer_; }
  // A keyframe of span frames (at least one) with an instance of the symbol at (x, y);
  // null when span < 1 or the timeline gave no layer. The keyframe is frame().
  CPicSprite* keyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y);
  // The same, motion-tweened with the tween options (a fresh keyframe's when 0) and the
  // ease (when not 0).
  CPicSprite* tweenKeyframe(int32_t span, uint16_t symbolId, int32_t x, int32_t y, uint8_t tweenOptions,
                            int32_t ease = 0);
  // The keyframe made last; null before the first.
  CPicFrame* frame() const { return frame_; }

 private:
  CPicLayer* layer_ = nullptr;
  // The layer's first keyframe while it still waits for content (start frame 0).
  CPicFrame* unused_ = nullptr;
  CPicFrame* frame_ = nullptr;
};

}  // namespace EffectCommon
}  // namespace quillora
