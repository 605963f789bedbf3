#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Wave": the letter rides in from 60 pixels to the left along an arc,
// tilting up and then down, one fixed position per frame for 12 frames. It has no
// parameter of its own: the panel and the file hold the generic settings only.
class WaveEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kFrames = 12;

  WaveEffect();
  ~WaveEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The generic settings only.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  int32_t durationFrames() const override;
  int32_t durationMs() const override;
};

}  // namespace quillora
