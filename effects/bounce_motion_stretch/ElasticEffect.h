#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Elastic": each letter springs from a wide, flat, invisible start to twice
// its size, flickers out and in while sliding half the swing distance right and back,
// swings the full distance right growing to three times its size, swings back, flickers
// once more and shrinks to its size. The swing distance is fixed: neither the panel nor
// the XML form carries it.
class ElasticEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;
  static constexpr int32_t kDefaultSwingDistance = 100;

  ElasticEffect();
  ~ElasticEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
  // The speed; the swing distance is neither shown nor saved, but copied, only from another
  // "Elastic".
  const EffectParameters* parameters() const override;

  // Pixels.
  int32_t swingDistance = kDefaultSwingDistance;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
