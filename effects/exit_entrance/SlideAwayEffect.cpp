/*
 * Hands ExitTweenEffect a constant record for a scale and alpha tween of the speed and stretch
 * family; clone() makes a new effect with that same record and copies the settings across.
 */
#include "effects/exit_entrance/SlideAwayEffect.h"

namespace quillora {

namespace {

constexpr ExitTweenEffect::Departure kSlideAwayDeparture = {
    "Slide Away", ExitTweenEffect::Family::kSpeedStretch,
    true,         Tween::kScale | Tween::kAlpha,
    {0.0, true},  {0.0, false},
    false,        0.0,
    true,         2};

}  // namespace

SlideAwayEffect::SlideAwayEffect() : ExitTweenEffect(kSlideAwayDeparture) {}

std::unique_ptr<TextEffect> SlideAwayEffect::clone() const {
  auto copy = std::make_unique<SlideAwayEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
