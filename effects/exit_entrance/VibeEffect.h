#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Vibe": four copies of the letter swell to 6, 4.5, 3 and 2 times its size
// while they fade, started a fifth of the speed apart, and the letter itself grows from
// three quarters of its size into place.
class VibeEffect : public SpeedClipEffect {
 public:
  VibeEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
