/*
 * Reuses the base plan with the second step in place, and raises the default speed from 500 to
 * 1000 and the delay from 200 to 500.
 */
#include "effects/bounce_motion_stretch/StretchStep2Effect.h"

namespace quillora {

StretchStep2Effect::StretchStep2Effect()
    : StretchStepEffect({"Stretch Step 2", "StretchStep2", kDefaultSpeedMs, 500, true}) {}

StretchStep2Effect::~StretchStep2Effect() = default;

std::unique_ptr<TextEffect> StretchStep2Effect::clone() const {
  auto copy = std::make_unique<StretchStep2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
