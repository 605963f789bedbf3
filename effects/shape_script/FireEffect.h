#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Fire": under each letter a stored flame picture flickers through a fixed
// series of stretches and squashes and dies out while three puffs of stored smoke rise
// and fade; after the first step the letter grows out of a thin line and fades in.
class FireEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 300;

  FireEffect();
  ~FireEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed (speed), copied only from an effect of the same class; six steps of it.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Milliseconds: the length of one step of the fire.
  int32_t speedMs = kDefaultSpeedMs;

  // Of the running build: the pictures (SWF bitmaps or FLA media), the shapes or symbols
  // showing them, and the fire animation.
  uint16_t flameBitmapId = 0;
  uint16_t flameShapeId = 0;
  uint16_t smokeBitmapId = 0;
  uint16_t smokeShapeId = 0;
  uint16_t fireAnimId = 0;
};

}  // namespace quillora
