/*
 * Passes a name and a true flag to ShadowTrailEffect, which does the animating; clone() builds a
 * fresh object and copies the settings over.
 */
#include "effects/bounce_motion_stretch/ShadowTrailScaledEffect.h"

namespace quillora {

ShadowTrailScaledEffect::ShadowTrailScaledEffect() : ShadowTrailEffect("Shadow Trail Scaled", true) {}

ShadowTrailScaledEffect::~ShadowTrailScaledEffect() = default;

std::unique_ptr<TextEffect> ShadowTrailScaledEffect::clone() const {
  auto copy = std::make_unique<ShadowTrailScaledEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
