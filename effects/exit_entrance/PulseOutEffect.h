#pragma once
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Pulse Out": each letter stays while two copies of it at 80 % opacity swell
// (to 1.2 and 1.3 times, drifting up and left by 15 % and 20 % of the font size) and
// return, after which only the letter is left.
class PulseOutEffect : public SpeedClipEffect {
 public:
  PulseOutEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
