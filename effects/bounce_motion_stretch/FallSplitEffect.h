#pragma once
#include <cstdint>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// What "Fall Split Off" and "Fall Split Thru" share: each letter grows from a tenth of its
// size a distance above its place while fading in; when it lands a copy splits off below
// it and falls away, fading out, in the variant's own way.
class FallSplitEffect : public StepTableEffect {
 public:
  ~FallSplitEffect() override;

 protected:
  struct Variant {
    const char* name;
    // Where the copy ends, with the distance D (twips) in x and y where the factor is 1.
    int32_t endXPerD;
    int32_t endYPerD;
    double endScaleX;
    double endScaleY;
    double endAngle0;
    double endAngle1;
  };

  explicit FallSplitEffect(const Variant& variant);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  Variant variant_;
};

}  // namespace quillora
