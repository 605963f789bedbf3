#pragma once
#include <cstdint>

#include "swf/SwfColorTransform.h"

namespace quillora {

// CXFORMWITHALPHA record: the colour transform plus an alpha multiplier and addition.
// A fresh or reset transform multiplies every channel by 0 (black, fully transparent)
// and has the multiply flag set: give it its terms before placing anything with it.
class SwfColorTransformWithAlpha : public SwfColorTransform {
 public:
  SwfColorTransformWithAlpha() { reset(); }

  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  void reset() override;
  // The colour operations leave the alpha untouched: multiplier 256, nothing added.
  void setTint(uint32_t colorRef) override;
  void setBrightness(double level) override;
  void setMultiplyColor(uint32_t colorRef) override;

  // Alpha from the level (clamped to 0..1), colours unchanged (multipliers 256);
  // both flags set, the additions as they are.
  void setAlpha(double level);
  // Alpha multiplier as 8.8 fixed point; with alsoColors the colour multipliers become 256.
  void setAlphaMultiplier(int32_t value, bool alsoColors);

  int32_t alphaMultiplier = 0;
  int32_t alphaAddition = 0;

 private:
  void keepAlpha();
};

}  // namespace quillora
