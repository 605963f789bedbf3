/*
 * Supplies a constant description of a growing, fading exit to ExitTweenEffect, which does the
 * work; only clone() is added here.
 */
#include "effects/exit_entrance/BlowOutEffect.h"

namespace quillora {

namespace {

constexpr ExitTweenEffect::Departure kDeparture = {"Blow Out",   ExitTweenEffect::Family::kExitSpeed,
                                                   false,        Tween::kScale | Tween::kAlpha,
                                                   {3.0, false}, {3.0, false},
                                                   false,        0.0,
                                                   true,         2};

}  // namespace

BlowOutEffect::BlowOutEffect() : ExitTweenEffect(kDeparture) {}

std::unique_ptr<TextEffect> BlowOutEffect::clone() const {
  auto copy = std::make_unique<BlowOutEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
