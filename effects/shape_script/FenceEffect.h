#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Fence": behind each letter a stored fence at the font's scale, tinted
// with the fence colour, rises from a quarter of its height as it fades in, then collapses
// and fades out, while the letter grows from a dot and fades in. Its length (2 x the
// speed) is twice what its clips play.
class FenceEffect : public SpeedColorEffect {
 public:
  FenceEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the fence shape, the fence at font scale, its animation.
  uint16_t fenceShapeId = 0;
  uint16_t scaledFenceId = 0;
  uint16_t fenceAnimId = 0;
};

}  // namespace quillora
