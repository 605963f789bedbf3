/*
 * Supplies the swing table with one extreme pose: the letter raised by the font size and tilted,
 * with both travel arguments ignored.
 */
#include "effects/bounce_motion_stretch/FloaterEffect.h"

namespace quillora {

FloaterEffect::FloaterEffect()
    : SwingTableEffect("Floater", "Floater", Travel::kNone, [](const StepMeasures& m, int32_t, int32_t) {
        return StepState{0, -m.fontSize, 1.0, 1.0, -25, -25, 1.0};
      }) {}

FloaterEffect::~FloaterEffect() = default;

std::unique_ptr<TextEffect> FloaterEffect::clone() const {
  auto copy = std::make_unique<FloaterEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
