#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/SpeedClipEffect.h"

namespace quillora {

// The entrance "X Fade In": passes of four faint copies of the letter at the corners of a
// square that shrinks pass by pass onto the letter, after which the letter fades in.
// Distances follow the font size.
class XFadeInEffect : public SpeedClipEffect {
 public:
  static constexpr int32_t kDefaultPassIntervalMs = 100;
  static constexpr int32_t kDefaultPassCount = 5;

  XFadeInEffect();

  std::unique_ptr<TextEffect> clone() const override;
  // The speed, and the passes' interval and count, copied only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  // The passes, then the letter's fade.
  int32_t durationFrames() const override;
  int32_t durationMs() const override;

  // Fixed: neither saved nor shown.
  int32_t passIntervalMs = kDefaultPassIntervalMs;
  int32_t passCount = kDefaultPassCount;
};

}  // namespace quillora
