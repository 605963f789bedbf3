#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillora {

class DefineShape3Tag;
class FlaDocument;
class FlaSymbol;

// A soft round light: a disc filled with a radial gradient, drawn once per item and
// placed behind the letters by the glow effects.
class GlowDisc {
 public:
  GlowDisc() = delete;

  // One colour stop: its place 0..255 and a COLORREF (red in the low byte) with alpha.
  struct Stop {
    uint8_t ratio = 0;
    uint32_t colorRef = 0;
    uint8_t alpha = 255;
  };

  // The gradient square spans 32768 units; scaling it by radius / 16384 makes it reach the
  // rim, by radius / 32768 half way. 16.16 fixed, rounded.
  static constexpr int32_t kToRim = 16384;
  static constexpr int32_t kToHalf = 32768;
  static int32_t gradientScale(int32_t radius, int32_t divisor);

  // The colour at alpha 255 in the centre fading to transparent black at the rim.
  static std::vector<Stop> fadeOut(uint32_t colorRef);

  // The SWF disc of radius twips centred on the origin, without a line.
  static std::unique_ptr<DefineShape3Tag> swfShape(uint16_t id, int32_t radius, int32_t divisor,
                                                   const std::vector<Stop>& stops);
  // The FLA graphic symbol of the same disc; radius in half-twips, the gradient scaled by
  // radius / 32768. Null when the document has no room.
  static FlaSymbol* flaSymbol(FlaDocument& document, const std::string& name, int32_t radius,
                              const std::vector<Stop>& stops);
};

}  // namespace quillora
