#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/EffectValueRules.h"
#include "engine/StepTable.h"
#include "engine/TextEffect.h"

namespace quillora {

// The entrance "Bounce Split": each letter, as its own glyph, falls from the drop
// distance above its place stretched, squashes on landing and springs back; then a
// half-transparent copy splits off it, rises by the drop distance while it widens and
// falls back spreading and fading out. No effect clip: letter and copy are animated in
// the item itself.
class BounceSplitEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;
  static constexpr int32_t kDefaultDropDistance = 100;
  // The farthest drop the builds take either way, pixels: a negative one lifts the letter
  // from below its place and sends the copy down.
  static constexpr int32_t kMaxDropDistance = EffectCommon::kMostDistancePixels;

  BounceSplitEffect();
  ~BounceSplitEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // "drop_speed" and "drop_distance", copied only from another "Bounce Split"; the panel
  // shows the distance before the speed. Twice the speed, rounded once.
  const EffectParameters* parameters() const override;
  // The letter's depth; the copy takes the next one.
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  // The letter's layer; the copy gets the layer after it.
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

  // Milliseconds.
  int32_t speedMs = 0;
  // Pixels.
  int32_t dropDistance = 0;

 private:
  struct Plans {
    StepPlan letter;
    StepPlan copy;
    // Frames of the letter's fall and landing (n).
    int32_t n = 0;
  };
  Plans plans() const;
};

}  // namespace quillora
