#pragma once
#include <cstdint>
#include <memory>

#include "engine/CommonLetterEffect.h"
#include "engine/EffectParameters.h"

namespace quillora {

// The entrance "Lazer Beam": letters are written one after another. At each letter's place
// four laser lines in the effect colour sweep up and down across the stage while a glow
// pulses and a stored star grows, flares and shrinks; halfway through, the letter zooms in
// from a quarter of its size while it fades in. The panel has no apply controls: the delay
// between letters follows the speed, so that each letter starts as the one before settles.
class LazerBeamEffect : public CommonLetterEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 300;
  static constexpr uint32_t kDefaultColor = 0x00FF00;

  LazerBeamEffect();
  ~LazerBeamEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed and the colour (speed, lazer_color) under the Display row alone; four sweeps
  // of the speed.
  const EffectParameters* parameters() const override;
  // Also sets the apply delay to four sweeps of the speed read.
  bool readPanel() override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Milliseconds of one sweep; a letter takes four.
  int32_t speedMs = kDefaultSpeedMs;
  // COLORREF of the beams and of the glow's centre.
  uint32_t lazerColor = kDefaultColor;

  // Of the running build: the laser animation, the beam, glow and star shapes (FLA
  // symbols) and the star picture (SWF bitmap or FLA media number). A star that could not
  // be loaded leaves its ids 0.
  uint16_t laserClipId = 0;
  uint16_t beamId = 0;
  uint16_t glowId = 0;
  uint16_t starId = 0;
  uint16_t starBitmapId = 0;
};

}  // namespace quillora
