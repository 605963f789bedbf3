#pragma once
#include <memory>

#include "effects/turn_glow/WideTurnEffect.h"

namespace quillora {

// The entrance "Wide Turn Big": as "Wide Turn", but the circle goes in two halves, the
// letter widening on the first and narrowing on the second, and it lasts longer. Its
// edits take any text.
class WideTurnBigEffect : public WideTurnEffect {
 public:
  WideTurnBigEffect();
  ~WideTurnBigEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
