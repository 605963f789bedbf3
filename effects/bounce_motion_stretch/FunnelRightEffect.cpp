/*
 * Binds the shared funnel plan to rightward travel, so a letter starts left of its place, ten
 * times as tall.
 */
#include "effects/bounce_motion_stretch/FunnelRightEffect.h"

namespace quillora {

FunnelRightEffect::FunnelRightEffect() : FunnelSetEffect("Funnel Right", "FunnelRight", Travel::kRight) {}

FunnelRightEffect::~FunnelRightEffect() = default;

std::unique_ptr<TextEffect> FunnelRightEffect::clone() const {
  auto copy = std::make_unique<FunnelRightEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
