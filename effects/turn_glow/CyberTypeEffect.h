#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Cyber Type": each letter fades in while a glow, white at its centre and in
// the cyber colour further out, flashes up over it three times as tall as wide, then
// shrinks to nothing and fades in the first half of the fade.
class CyberTypeEffect : public SpeedColorEffect {
 public:
  static constexpr int32_t kDefaultFadeSpeedMs = 1000;

  CyberTypeEffect();
  ~CyberTypeEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the glow shape (SWF) or symbol (FLA).
  uint16_t glowId = 0;
};

}  // namespace quillora
