#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/DotChaseEffect.h"

namespace quillora {

// The entrance "Dot Trail": a soft dot comes in diagonally to each letter, which fades in, and four dots
// leave it on L-shaped paths, shrinking and fading.
class DotTrailEffect : public DotChaseEffect {
 public:
  DotTrailEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
