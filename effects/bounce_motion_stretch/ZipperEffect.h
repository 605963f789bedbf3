#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Zipper": two copies of each letter, squeezed to a fifth of its width, slide
// together from two font sizes to the left, one above and one below, like the halves of
// a zip; the letter then shows opaque.
class ZipperEffect : public StepTableEffect {
 public:
  ZipperEffect();
  ~ZipperEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
