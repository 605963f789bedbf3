#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Heart Beat": each letter shows at once, and a copy of it ("beatltr") pulses
// over it without end, shrinking from one and a half times its size onto it while it
// fades out.
class HeartBeatEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  HeartBeatEffect();
  ~HeartBeatEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the pulsing copy's clip (SWF) or symbol (FLA).
  uint16_t beatClipId = 0;

 protected:
  // The clips are the builders' own: no steps.
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
