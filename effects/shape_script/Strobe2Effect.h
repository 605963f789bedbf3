#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Strobe 2": each letter fades out and in again, over and over for as long
// as the item shows. The speed is the length of one fade.
class Strobe2Effect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 100;

  Strobe2Effect();
  ~Strobe2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  StepPlan plan(const StepMeasures& m) const override;
};

}  // namespace quillora
