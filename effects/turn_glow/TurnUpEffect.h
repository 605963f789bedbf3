#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Turn Up": each letter rises from half a font size below its place, turning
// a half turn upright while it fades in. The FLA side starts at half width and widens as
// it turns; the SWF side keeps the full width.
class TurnUpEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  TurnUpEffect();
  ~TurnUpEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
