/*
 * Supplies an outward state raised by the Y travel at double size; the base class mirrors the
 * offset for the dip but keeps the scale.
 */
#include "effects/bounce_motion_stretch/SurfinEffect.h"

namespace quillora {

SurfinEffect::SurfinEffect()
    : SwingTableEffect("Surfin", "Flag", Travel::kY, [](const StepMeasures&, int32_t, int32_t y) {
        return StepState{0, -y, 2.0, 2.0, 0, 0, 1.0};
      }) {}

SurfinEffect::~SurfinEffect() = default;

std::unique_ptr<TextEffect> SurfinEffect::clone() const {
  auto copy = std::make_unique<SurfinEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
