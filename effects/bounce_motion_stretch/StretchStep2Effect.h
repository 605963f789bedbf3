#pragma once
#include <cstdint>
#include <memory>

#include "effects/bounce_motion_stretch/StretchStepEffect.h"

namespace quillora {

// The entrance "Stretch Step 2": as "Stretch Step", but the letter regains its shape in
// its place, and the third step lifts it one font size before it settles.
class StretchStep2Effect : public StretchStepEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 1000;

  StretchStep2Effect();
  ~StretchStep2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
