#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Split": two half-transparent copies of the letter part from it, one
// upwards and one downwards, fading out while the letter fades in.
class SplitEffect : public SpeedClipEffect {
 public:
  static constexpr int32_t kDefaultDistancePx = 80;

  SplitEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The speed, and the distance the copies part, copied only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // How far each copy travels, pixels. Not saved with the project.
  int32_t splitDistancePx = kDefaultDistancePx;
};

}  // namespace quillora
