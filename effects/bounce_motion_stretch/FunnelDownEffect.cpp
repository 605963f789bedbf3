/*
 * Binds the shared funnel plan to downward travel, so a letter starts above its place, ten times
 * as wide.
 */
#include "effects/bounce_motion_stretch/FunnelDownEffect.h"

namespace quillora {

FunnelDownEffect::FunnelDownEffect() : FunnelSetEffect("Funnel Down", "FunnelDown", Travel::kDown) {}

FunnelDownEffect::~FunnelDownEffect() = default;

std::unique_ptr<TextEffect> FunnelDownEffect::clone() const {
  auto copy = std::make_unique<FunnelDownEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
