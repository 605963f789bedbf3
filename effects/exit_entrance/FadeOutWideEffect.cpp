/*
 * Hands the tween base a row that widens each letter by the stretch factor at unchanged height and
 * fades it where it stands.
 */
#include "effects/exit_entrance/FadeOutWideEffect.h"

namespace quillora {

namespace {

// Here the stretched flag is on the first end scale, the horizontal one, whose 0.0 therefore goes
// unused; the second holds the height at 1.0. The start is the placement's whole matrix, scales
// and angles included.
constexpr ExitTweenEffect::Departure kFadeOutWideDeparture = {"Fade Out Wide",
                                                              ExitTweenEffect::Family::kSpeedStretch,
                                                              true,
                                                              Tween::kScale | Tween::kAlpha,
                                                              {0.0, true},
                                                              {1.0, false},
                                                              false,
                                                              0.0,
                                                              true,
                                                              2};

}  // namespace

FadeOutWideEffect::FadeOutWideEffect() : ExitTweenEffect(kFadeOutWideDeparture) {}

std::unique_ptr<TextEffect> FadeOutWideEffect::clone() const {
  auto copy = std::make_unique<FadeOutWideEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
