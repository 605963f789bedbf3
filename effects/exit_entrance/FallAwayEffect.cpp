/*
 * Shrinks letters to a hundredth of their size as they move to the text's centre and fade.
 */
#include "effects/exit_entrance/FallAwayEffect.h"

namespace quillora {

namespace {

// kMove belongs with toTextCentre being true; the start is the letter's position alone, without
// its scales or angles.
constexpr ExitTweenEffect::Departure kFallAwayDeparture = {
    "Fall Away",   ExitTweenEffect::Family::kExitSpeed,
    false,         Tween::kMove | Tween::kScale | Tween::kAlpha,
    {0.01, false}, {0.01, false},
    true,          0.0,
    true,          2};

}  // namespace

FallAwayEffect::FallAwayEffect() : ExitTweenEffect(kFallAwayDeparture) {}

std::unique_ptr<TextEffect> FallAwayEffect::clone() const {
  auto copy = std::make_unique<FallAwayEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
