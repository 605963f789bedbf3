#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Quarter Turn": each letter, sheared to one slant (1.25 x 1.0, +45 degrees
// on its x axis) from its first frame, sweeps to the mirror slant and stays there. The
// out-effect starts from that sheared end pose, which the letter placements record.
class QuarterTurnEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  QuarterTurnEffect();
  ~QuarterTurnEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  uint16_t placeSwfLetter(TextItem& item, int letterIndex, uint16_t glyphId, int32_t frame, int32_t x,
                          int32_t y, SwfFileWriter& movie) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;

 protected:
  // The sheared pose: scale x 1.25, the x axis turned by the angle.
  static StepState slant(double angle0) { return {0, 0, 1.25, 1.0, angle0, 0}; }

  // For the sibling that sweeps there and back; its letters end at endAngle0.
  QuarterTurnEffect(const Traits& traits, double endAngle0);
  StepPlan plan(const StepMeasures& m) const override;

 private:
  double endAngle0_;
};

}  // namespace quillora
