#pragma once
#include <cstdint>

#include "effects/exit_entrance/ExitSpeedEffect.h"

namespace quillora {

// The exits whose letters leave in one linear tween: the letter changes scale and
// opacity where it stands or on its way to the text's centre, and is gone once the tween
// ends. Each exit class gives one row of what its tween does.
class ExitTweenEffect : public ExitSpeedEffect {
 public:
  // An end scale: a fixed factor, or the effect's stretch factor.
  struct EndScale {
    double factor;
    bool stretched;
  };

  struct Departure {
    const char* name;
    Family family;
    // The letter starts from the placement's whole matrix (its scales and angles), not
    // from its position alone; the FLA start keyframe shows that matrix too.
    bool fromPlacementMatrix;
    uint32_t tweenFlags;
    EndScale endScaleX;
    EndScale endScaleY;
    // The letter ends at the centre of the text rectangle instead of where it stands.
    bool toTextCentre;
    // Both angles at the end (degrees): equal angles turn the letter.
    double endAngle;
    // The letter fades to transparent on the way.
    bool fades;
    // FLA tween options (6 turns the letter once clockwise on the way).
    uint8_t flaTweenOptions;
  };

  void animateSwfLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement,
                           uint16_t& idCounter, uint16_t& textDepthCounter) override;
  void animateFlaLetterOut(int letterIndex, LetterLayout* letter, LetterPlacement* placement) override;

  const Departure& departure() const { return departure_; }
  // Where a letter at (x, y) ends, twips.
  void endPoint(int32_t x, int32_t y, int32_t& endX, int32_t& endY) const;
  double endScaleX() const;
  double endScaleY() const;

 protected:
  explicit ExitTweenEffect(const Departure& departure);

 private:
  Departure departure_;
};

}  // namespace quillora
