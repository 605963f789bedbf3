/*
 * Binds the shared funnel plan to upward travel, so a letter starts below its place, ten times as
 * wide.
 */
#include "effects/bounce_motion_stretch/FunnelUpEffect.h"

namespace quillora {

FunnelUpEffect::FunnelUpEffect() : FunnelSetEffect("Funnel Up", "FunnelUp", Travel::kUp) {}

FunnelUpEffect::~FunnelUpEffect() = default;

std::unique_ptr<TextEffect> FunnelUpEffect::clone() const {
  auto copy = std::make_unique<FunnelUpEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
