#pragma once
#include <memory>

#include "effects/turn_glow/RevertTurnEffect.h"

namespace quillora {

// The entrance "Revert 2": each letter starts upside down; it turns about its horizontal axis.
class Revert2Effect : public RevertTurnEffect {
 public:
  Revert2Effect();
  ~Revert2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
