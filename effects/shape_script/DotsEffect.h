#pragma once
#include <cstdint>
#include <memory>

#include "effects/shape_script/SpeedColorEffect.h"

namespace quillora {

// The entrance "Dots": a small soft dot in the dot colour, pulsing without end, hops over
// each letter and disappears while the letter grows from a tenth of its size and fades in.
class DotsEffect : public SpeedColorEffect {
 public:
  DotsEffect();

  std::unique_ptr<TextEffect> clone() const override;
  bool prepareFla(TextItem& item, FlaDocument& document) override;
  bool prepareSwf(TextItem& item, SwfFileWriter& movie, uint16_t& idCounter) override;

  // Of the running build: the dot and the clip that pulses it.
  uint16_t dotId = 0;
  uint16_t dotClipId = 0;
};

}  // namespace quillora
