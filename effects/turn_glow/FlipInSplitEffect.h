#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Flip In Split": each letter spins once flying in from the lower left and
// fading in; as it lands two copies split off, one growing to four times its size towards
// the upper right, one shrinking to half towards the upper left, both fading out. Offsets
// follow the font size.
class FlipInSplitEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 2000;

  FlipInSplitEffect();
  ~FlipInSplitEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

 protected:
  // The letter's own flight; the copies are added by the builders.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
