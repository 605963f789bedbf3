#pragma once
#include <memory>

#include "effects/turn_glow/BlasterEffect.h"

namespace quillora {

// The entrance "Blaster 2": as "Blaster", but the glow is drawn larger and contracts to
// half its size before it fades.
class Blaster2Effect : public BlasterEffect {
 public:
  Blaster2Effect();
  ~Blaster2Effect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
