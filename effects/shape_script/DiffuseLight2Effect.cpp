/*
 * Configures the inherited Diffuse Light build to start at scale 2.0 and 45 degrees, and clones as
 * its own type so that the variant survives.
 */
#include "effects/shape_script/DiffuseLight2Effect.h"

#include "fla/CPicFrame.h"

namespace quillora {

DiffuseLight2Effect::DiffuseLight2Effect() : DiffuseLightEffect(Variant{"DiffuseLight2", 2.0, 45.0, 6, 6}) {
  setName("Diffuse Light 2", true);
  resetToDefaults();
}

std::unique_ptr<TextEffect> DiffuseLight2Effect::clone() const {
  auto copy = std::make_unique<DiffuseLight2Effect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
