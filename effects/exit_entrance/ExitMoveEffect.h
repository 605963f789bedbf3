#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// What "Exit Down", "Exit Left", "Exit Right" and "Exit Up" share: every letter speeds up
// towards a point one stage size beyond the item's origin in one direction, fading out on
// the way unless told not to, and is gone once it arrives. Each exit class gives only its
// direction.
class ExitMoveEffect : public TextEffect {
 public:
  // Where a letter ends, per axis: -1 at minus the stage size, +1 at the stage size, 0
  // where it stands.
  struct Direction {
    int horizontal;
    int vertical;
  };

  ~ExitMoveEffect() override;

  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  // The speed and whether the letters fade (speed, fade_away); copied only from an effect
  // of the same class: the other directions are other effects.
  const EffectParameters* parameters() const override;

  // The end of the move of a letter at (x, y), twips, on a stage of the size.
  void endPoint(int32_t x, int32_t y, int32_t stageWidth, int32_t stageHeight, int32_t& endX,
                int32_t& endY) const;
  Direction direction() const { return direction_; }

  // Length of the move, ms.
  int32_t speedMs = 1000;
  bool fadeAway = true;

 protected:
  ExitMoveEffect(const char* name, Direction direction);

 private:
  Direction direction_;
};

}  // namespace quillora
