#pragma once
#include <cstdint>

namespace quillora {

class CPicLayer;

// One visible character of an item after layout: where its centre lies relative to the
// item's origin and in which frame its unit starts.
struct LetterLayout {
  // Start frame of the letter's unit in text order.
  int32_t unitFrame = 0;
  // Start frame after the display order; the SWF exit driver adds the item's extra
  // duration to it.
  int32_t startFrame = 0;
  int32_t x = 0;  // twips, horizontal centre of the letter
  int32_t y = 0;  // twips, vertical centre of the letter's line
  // Index of the letter's text line (its entry in the effect's line widths).
  int32_t textLine = 0;
  // Layer the FLA build made for the letter (key of the FLA placements); borrowed.
  CPicLayer* flaLayer = nullptr;
  // Depth the SWF build placed the letter at (key of the SWF placements).
  uint16_t depth = 0;
  uint8_t character = 0;
};

}  // namespace quillora
