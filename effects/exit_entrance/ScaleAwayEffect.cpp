/*
 * Supplies the constant departure record from which ExitTweenEffect runs an exit that scales both
 * axes to 0.01 and tweens alpha; clone() builds a fresh effect, then copies the settings over.
 */
#include "effects/exit_entrance/ScaleAwayEffect.h"

namespace quillora {

namespace {

constexpr ExitTweenEffect::Departure kScaleAwayDeparture = {
    "Scale Away",  ExitTweenEffect::Family::kExitSpeed,
    true,          Tween::kScale | Tween::kAlpha,
    {0.01, false}, {0.01, false},
    false,         0.0,
    true,          2};

}  // namespace

ScaleAwayEffect::ScaleAwayEffect() : ExitTweenEffect(kScaleAwayDeparture) {}

std::unique_ptr<TextEffect> ScaleAwayEffect::clone() const {
  auto copy = std::make_unique<ScaleAwayEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
