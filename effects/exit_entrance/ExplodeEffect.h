#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Explode": each letter bursts into nine copies, turned and scaled at random,
// that fly off to the lower right while they turn, shrink and fade. A one-frame clip
// duplicates the tween clip that carries the flight.
class ExplodeEffect : public ExitSpeedEffect {
 public:
  ExplodeEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;

  // Frames of the flight: at least one, whatever the speed.
  int32_t flightFrames() const;

  // The clip that carries the flight (SWF sprite or FLA symbol of the running build).
  uint16_t tweenClipId = 0;
};

}  // namespace quillora
