#pragma once
#include <cstdint>
#include <memory>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exit "Explode 2": each letter flies off in one of five prepared directions, picked
// at random by its clip, while it grows, turns and fades.
class Explode2Effect : public ExitSpeedEffect {
 public:
  Explode2Effect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;
  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;

  // Frames of one flight: at least one, and few enough that the six flights fit a sprite.
  int32_t flightFrames() const;
};

}  // namespace quillora
