#pragma once
#include <memory>

#include "effects/shape_script/DiffuseLightEffect.h"

namespace quillora {

// The entrance "Diffuse Light 2": as "Diffuse Light", with letter and light starting at
// twice their size, skewed by 45 degrees, and straightening as they shrink.
class DiffuseLight2Effect : public DiffuseLightEffect {
 public:
  DiffuseLight2Effect();

  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
