#pragma once
#include <cstdint>
#include <memory>

#include "engine/EffectParameters.h"
#include "engine/TextEffect.h"

namespace quillora {

class FlaSymbol;

// The entrance "Spooky". In the FLA document a swarm of seventeen translucent squares
// sweeps from left to right across every text line, and the letters of a line grow from a
// tenth of their size and fade in once the first square has reached the line. The SWF
// movie shows each letter's glyph from its start frame on, without animation. Letters are
// glyph characters and glyph symbols; a new "Spooky" has no exit effect.
class SpookyEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeedMs = 800;
  // Twips per second the squares travel.
  static constexpr int32_t kSquareSpeed = 4000;
  // The stored square's FLA piece.
  static constexpr int kSquarePiece = 225;

  SpookyEffect();
  ~SpookyEffect() override;

  std::unique_ptr<TextEffect> clone() const override;
  // The speed (speed) in a wide edit without "sec", copied from another "Spooky"; one speed
  // long.
  const EffectParameters* parameters() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  uint16_t buildFla(TextItem& item, FlaDocument& document) override;
  CPicLayer* placeFlaLetter(TextItem& item, int letterIndex, uint16_t glyphSymbolId, int32_t frame, int32_t x,
                            int32_t y, FlaTimeline& timeline) override;
  // Reads the panel first, so that what the controls show reaches the effect.
  bool destroyPanel() override;

  // Milliseconds: the length of one letter's entrance.
  int32_t speedMs = kDefaultSpeedMs;
  int32_t squareSpeed = kSquareSpeed;
  // Of the running FLA build: "Spooky_Square%d", "Spooky_SquareScaled%d" and
  // "Spooky_SquareAnim%d".
  uint16_t squareId = 0;
  uint16_t scaledSquareId = 0;
  uint16_t squareAnimId = 0;
  // Frames of the longest square layer of the swarm.
  int32_t longestRun = 0;

 private:
  // One square of the swarm on a layer of its own: from -a to c at the square speed, then
  // in one second on to c + d with the ease e, fading out; at height b, alpha alpha.
  void animateSquare(FlaSymbol& swarm, int32_t a, int32_t b, double alpha, int32_t c, int32_t d, int32_t e);
  // The build's stage width (twips), frame rate and one second in frames.
  int32_t stageWidth_ = 0;
  int32_t frameRate_ = 0;
  int32_t second_ = 0;
};

}  // namespace quillora
