/*
 * Supplies the swing table with one extreme pose: the letter shifted by both travel values,
 * negated, and flattened, whatever the measures are.
 */
#include "effects/bounce_motion_stretch/FlagEffect.h"

namespace quillora {

FlagEffect::FlagEffect()
    : SwingTableEffect("Flag", "Flag", Travel::kXY, [](const StepMeasures&, int32_t x, int32_t y) {
        return StepState{-x, -y, 1.0, 0.1, 0, 0, 1.0};
      }) {}

FlagEffect::~FlagEffect() = default;

std::unique_ptr<TextEffect> FlagEffect::clone() const {
  auto copy = std::make_unique<FlagEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
