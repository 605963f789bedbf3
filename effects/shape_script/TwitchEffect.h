#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Twitch": every letter shakes without end, half a pixel at a time, twice a
// loop shown five times side by side, faint; each letter starts at a random frame so that
// the letters shake out of step. No parameter of its own.
class TwitchEffect : public CommonLetterEffect {
 public:
  TwitchEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The generic rows and Fx Out; the speed is copied and times the letter only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Only the length of the letters in the text's timing; neither shown nor saved.
  int32_t speedMs = 1000;
};

}  // namespace quillora
