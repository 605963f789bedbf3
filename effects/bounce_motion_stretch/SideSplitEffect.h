#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Side Split Left" and "Side Split Right" share: each letter unfolds from a flat
// line a distance to one side while sliding in and fading in; when it arrives two copies
// split off below it, one falling and one rising to the other side, turning and fading.
class SideSplitEffect : public StepTableEffect {
 public:
  ~SideSplitEffect() override;

 protected:
  // side: +1 when the letter starts to the right (the copies leave to the left), -1
  // the other way round.
  SideSplitEffect(const char* name, int32_t side);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  int32_t side_;
};

}  // namespace quillora
