#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "effects/bounce_motion_stretch/WholeTextEffect.h"

namespace quillora {

// The whole-text entrance "Triple Zoom": every text line zooms in from a tenth of its size
// three times at once. Two faint copies, turned by -15 and -10 degrees, drift a little and
// fade out; the third zooms in turned by -5 degrees to full opacity and stays, and goes on
// to the exit effect. All lines and copies start together in the item's first frame.
class TripleZoomEffect : public WholeTextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  TripleZoomEffect();
  ~TripleZoomEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The zoom and the four drift phases of the faint copies.
  int32_t durationFrames() const override;
  int32_t durationMs() const override;

 protected:
  std::optional<std::pair<uint16_t, LineSpot>> animateSwfLine(DefineSpriteTag& sprite, const Line& line,
                                                              const Measures& m) override;
  std::pair<CPicLayer*, LineSpot> animateFlaLine(FlaTimeline& timeline, const Line& line,
                                                 const Measures& m) override;
};

}  // namespace quillora
