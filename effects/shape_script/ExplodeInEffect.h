#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Explode In": each letter bursts in from one of four places around its
// home, chosen at random by its clip: a burst of soft discs opens there and fades, the
// letter grows out of it, hangs a moment and flies home.
class ExplodeInEffect : public SpeedColorEffect {
 public:
  static constexpr int kVariants = 4;
  static constexpr int kPieces = 7;

  ExplodeInEffect();
  ~ExplodeInEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The base's speed and blast colour, then the second blast colour; two speeds long.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // The first blast colour is the colour of the base; this is the second (COLORREF).
  uint32_t blast2Color = 0x64FFFF;
  // Of the running build.
  uint16_t blastId = 0;
  uint16_t blast2Id = 0;
  uint16_t burstId = 0;
};

}  // namespace quillora
