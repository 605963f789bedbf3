/*
 * Binds the shared funnel plan to leftward travel, so a letter starts right of its place, ten
 * times as tall.
 */
#include "effects/bounce_motion_stretch/FunnelLeftEffect.h"

namespace quillora {

FunnelLeftEffect::FunnelLeftEffect() : FunnelSetEffect("Funnel Left", "FunnelLeft", Travel::kLeft) {}

FunnelLeftEffect::~FunnelLeftEffect() = default;

std::unique_ptr<TextEffect> FunnelLeftEffect::clone() const {
  auto copy = std::make_unique<FunnelLeftEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
