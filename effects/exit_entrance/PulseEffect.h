#pragma once
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "Pulse": each letter swells to one and a half times its size while it
// fades to half opacity, then returns.
class PulseEffect : public SpeedClipEffect {
 public:
  PulseEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
};

}  // namespace quillora
