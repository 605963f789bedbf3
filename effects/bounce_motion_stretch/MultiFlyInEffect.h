#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Multi Fly In": six copies of each letter fly into its place one after
// another, each from its own direction, enlarged, turned and transparent at first. The
// first stays; each later one lands on the resting letter and is gone a frame later.
class MultiFlyInEffect : public StepTableEffect {
 public:
  MultiFlyInEffect();
  ~MultiFlyInEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
