/*
 * Sets up the boxes entrance under its own name and animation symbol; kDefaultDistance here is
 * this class's 200, hiding the base's 300.
 */
#include "effects/turn_glow/CyberColumnsEffect.h"

namespace quillora {

CyberColumnsEffect::CyberColumnsEffect()
    : CyberBoxesEffect("Cyber Columns", kDefaultDistance, "CyberColumns") {}

CyberColumnsEffect::~CyberColumnsEffect() = default;

std::unique_ptr<TextEffect> CyberColumnsEffect::clone() const {
  auto copy = std::make_unique<CyberColumnsEffect>();
  copy->copySettings(this);
  return copy;
}

}  // namespace quillora
