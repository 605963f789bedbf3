/*
 * Defines the exit as one row for the tween base: letters stay in place, keep their width, grow in
 * height by the stretch factor and fade.
 */
#include "effects/exit_entrance/FadeOutTallEffect.h"

namespace quillora {

namespace {

// Width ends at the fixed factor 1.0; height takes the stretch factor, so its 0.0 is not used.
// Without kMove in the flags, toTextCentre stays false.
constexpr ExitTweenEffect::Departure kFadeOutTallDeparture = {"Fade Out Tall",
                                                              ExitTweenEffect::Family::kSpeedStretch,
                                                              true,
                                                              Tween::kScale | Tween::kAlpha,
                                                              {1.0, false},
                                                              {0.0, true},
                                                              false,
                                                              0.0,
                                                              true,
                                                              2};

}  // namespace

FadeOutTallEffect::FadeOutTallEffect() : ExitTweenEffect(kFadeOutTallDeparture) {}

std::unique_ptr<TextEffect> FadeOutTallEffect::clone() const {
  auto copy = std::make_unique<FadeOutTallEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
