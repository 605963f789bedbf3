#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StepTableEffect.h"

namespace quillora {

// The entrance "Hickup": each letter hiccups five times, every time jumping to a small
// size and swelling to twice that size, each hiccup larger than the one before (0.5 to
// 1.0 up to 1.0 to 2.0); then it drops back to its own size. "Hickup Rotate" builds on it.
class HickupEffect : public StepTableEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 200;

  HickupEffect();
  ~HickupEffect() override;
  std::unique_ptr<TextEffect> clone() const override;

 protected:
  // turns: every swell turns the letter half a turn, and it shrinks back upright at the
  // end instead of dropping back.
  HickupEffect(const char* name, const char* flaStem, int32_t defaultSpeedMs, bool turns);

  StepPlan plan(const StepMeasures& m) const override;

 private:
  bool turns_ = false;
};

}  // namespace quillora
