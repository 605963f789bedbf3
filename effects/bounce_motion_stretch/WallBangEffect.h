#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Wall Bang": each letter flies in invisible from three font sizes right,
// three times its height and leaning, bangs into a wall two font sizes left of its place,
// rebounds, springs into place squeezed to half its width and widens: four steps of n
// frames. In FLA it is opaque again by the end of the third step; in SWF only by the end
// of the fourth.
class WallBangEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;
  WallBangEffect();
  ~WallBangEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
