#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Turn In From Left" and "Turn In From Right" share: each letter slides in from one
// stage width away showing its mirrored back at half strength, narrows to a sliver, flips
// to face the viewer in one frame and widens to rest.
class TurnInEffect : public StepTableEffect {
 public:
  ~TurnInEffect() override;

 protected:
  // side: -1 when the letter comes from the left (start x = minus the stage width), +1
  // from the right.
  TurnInEffect(const char* name, int32_t side);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  int32_t side_;
};

}  // namespace quillora
