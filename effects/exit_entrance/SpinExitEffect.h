#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

// What "Spin Away" and "Spin Out" share: each letter turns a number of times while it
// fades out, in place or on its way to an end point where it shrinks to nothing. The
// letters end invisible and are not removed.
class SpinExitEffect : public TextEffect {
 public:
  ~SpinExitEffect() override;

  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;
  // The speed, the turns, the way round and the end point (speed, rotate_count, rotate_cw,
  // end_x, end_y; Spin Out keeps no end point in its files and shows none); the way round
  // shows as "Counter-Clockwise". Copied only from an effect of the same class.
  const EffectParameters* parameters() const override;

  // The letter travels to the end point (Spin Away) instead of turning in place.
  bool travels() const { return travels_; }

  // Full turns, 0 or more.
  int32_t rotateCount = 1;
  bool clockwise = true;
  // End point in the item, pixels (Spin Away only); x 20 stays within 32 bits.
  int32_t endX = 100;
  int32_t endY = -100;
  int32_t speedMs = 2000;

 protected:
  SpinExitEffect(const char* name, bool travels);

 private:
  bool travels_;
};

}  // namespace quillora
