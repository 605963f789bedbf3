#pragma once
#include <cstdint>
#include <memory>

#include "effects/turn_glow/CyberBoxesEffect.h"

namespace quillora {

// The entrance "Cyber Columns": "Cyber Boxes" with a shorter travel.
class CyberColumnsEffect : public CyberBoxesEffect {
 public:
  static constexpr int32_t kDefaultDistance = 200;

  CyberColumnsEffect();
  ~CyberColumnsEffect() override;
  std::unique_ptr<TextEffect> clone() const override;
};

}  // namespace quillora
