#pragma once
#include <memory>

#include "effects/turn_glow/RevertTurnEffect.h"

namespace quillora {

// The entrance "Revert": each letter starts mirrored left to right; it turns about its vertical axis.
class RevertEffect : public RevertTurnEffect {
 public:
  RevertEffect();
  ~RevertEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
