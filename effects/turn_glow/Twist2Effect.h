#pragma once
#include <memory>

#include "effects/turn_glow/TwistEffect.h"

namespace quillora {

// The entrance "Twist 2": as "Twist", but the letter's x axis turns (it flips left over
// right).
class Twist2Effect : public TwistEffect {
 public:
  Twist2Effect();
  ~Twist2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
