/*
 * Sets up the hiccup steps with turning switched on, and has its own clone so that copies go on
 * turning.
 */
#include "effects/shape_script/HickupRotateEffect.h"

namespace quillora {

HickupRotateEffect::HickupRotateEffect()
    : HickupEffect("Hickup Rotate", "HickupRotate", kDefaultSpeedMs, true) {}

HickupRotateEffect::~HickupRotateEffect() = default;

std::unique_ptr<TextEffect> HickupRotateEffect::clone() const {
  auto copy = std::make_unique<HickupRotateEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
