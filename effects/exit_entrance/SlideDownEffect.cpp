/*
 * Configures ExitTweenEffect for an exit that keeps the width at 1.0 and takes the height to 0.01;
 * alpha is left out of the tween flags, so the letters stay opaque. clone() rebuilds the effect
 * and copies its settings.
 */
#include "effects/exit_entrance/SlideDownEffect.h"

namespace quillora {

namespace {

constexpr ExitTweenEffect::Departure kSlideDownDeparture = {"Slide Down", ExitTweenEffect::Family::kExitSpeed,
                                                            false,        Tween::kScale,
                                                            {1.0, false}, {0.01, false},
                                                            false,        0.0,
                                                            false,        2};

}  // namespace

SlideDownEffect::SlideDownEffect() : ExitTweenEffect(kSlideDownDeparture) {}

std::unique_ptr<TextEffect> SlideDownEffect::clone() const {
  auto copy = std::make_unique<SlideDownEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
