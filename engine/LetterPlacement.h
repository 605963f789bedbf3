#pragma once
#include <cstdint>

namespace quillora {

// Where the entrance effect left one letter: the exit effect starts the letter from here.
// Kept by the effect per SWF depth and per FLA layer.
struct LetterPlacement {
  LetterPlacement() = default;
  LetterPlacement(uint16_t id, int32_t x, int32_t y, double scaleX = 1.0, double scaleY = 1.0,
                  int32_t angle0 = 0, int32_t angle1 = 0)
      : id(id), x(x), y(y), scaleX(scaleX), scaleY(scaleY), angle0(angle0), angle1(angle1) {}

  // Character (SWF) or symbol (FLA) shown at the placement.
  uint16_t id = 0;
  int32_t x = 0;  // twips
  int32_t y = 0;  // twips
  double scaleX = 1.0;
  double scaleY = 1.0;
  // Degrees; the engine's own placements leave them 0, effects keep their own state here.
  int32_t angle0 = 0;
  int32_t angle1 = 0;
};

}  // namespace quillora
