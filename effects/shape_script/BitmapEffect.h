#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Bitmap": each letter fades in under a 6 x 6 grid of boxes in the box
// colour whose opacity a frame script shuffles every frame within a range that sinks,
// so the grid flickers away like a coarse bitmap.
class BitmapEffect : public SpeedColorEffect {
 public:
  static constexpr int32_t kGridSide = 6;
  static constexpr int32_t kBoxes = kGridSide * kGridSide;

  BitmapEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // The lowest opacity in percent that frame t of c frames of grid gives the boxes.
  static int32_t flickerLevel(int32_t t, int32_t c);

  // Of the running build.
  uint16_t boxSymbolId = 0;
};

}  // namespace quillora
