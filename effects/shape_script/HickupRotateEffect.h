#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/HickupEffect.h"

namespace quillora {

// The entrance "Hickup Rotate": the hiccups of "Hickup", every swell turning the letter
// half a turn; after the fifth it turns back upright while it shrinks to its own size.
class HickupRotateEffect : public HickupEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 500;

  HickupRotateEffect();
  ~HickupRotateEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
