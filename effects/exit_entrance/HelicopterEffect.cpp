/*
 * Hands a fixed departure table to ExitTweenEffect, which does the animating, and adds only
 * clone().
 */
#include "effects/exit_entrance/HelicopterEffect.h"

namespace quillora {

namespace {

// The turn stops at 359 degrees because 360 would end in the same orientation as the start,
// leaving no difference to tween.
constexpr ExitTweenEffect::Departure kHelicopterDeparture = {
    "Helicopter",  ExitTweenEffect::Family::kExitSpeed,
    false,         Tween::kMove | Tween::kScale | Tween::kRotate | Tween::kAlpha,
    {10.0, false}, {10.0, false},
    true,          359.0,
    true,          6};

}  // namespace

HelicopterEffect::HelicopterEffect() : ExitTweenEffect(kHelicopterDeparture) {}

std::unique_ptr<TextEffect> HelicopterEffect::clone() const {
  auto copy = std::make_unique<HelicopterEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
