#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Stretch Step": each letter starts two font sizes right of and above its
// place and comes in over four even steps of the speed each: one font size left while it
// turns into a thin, tall sliver at half opacity, back to its shape and full opacity above
// its place, a flat, wide bar one font size above its place at half opacity, and rest.
// "Stretch Step 2" is the same design with the second step dropping into place.
class StretchStepEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  StretchStepEffect();
  ~StretchStepEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  // Where the two classes differ.
  struct Variant {
    const char* name;
    const char* flaStem;
    int32_t defaultSpeedMs;
    int32_t defaultDelayMs;
    // Whether the second step ends in the letter's place rather than two font sizes above.
    bool secondStepInPlace;
  };
  explicit StretchStepEffect(const Variant& variant);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  bool secondStepInPlace_;
};

}  // namespace quillora
