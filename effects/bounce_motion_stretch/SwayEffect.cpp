/*
 * Supplies an outward state taken from the font size alone; both travel arguments are ignored,
 * matching Travel::kNone, which shows no travel edits.
 */
#include "effects/bounce_motion_stretch/SwayEffect.h"

namespace quillora {

SwayEffect::SwayEffect()
    : SwingTableEffect("Sway", "Sway", Travel::kNone, [](const StepMeasures& m, int32_t, int32_t) {
        return StepState{m.fontSize, -m.fontSize, 1.0, 1.1, 0, 20, 1.0};
      }) {}

SwayEffect::~SwayEffect() = default;

std::unique_ptr<TextEffect> SwayEffect::clone() const {
  auto copy = std::make_unique<SwayEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
