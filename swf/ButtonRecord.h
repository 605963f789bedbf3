#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfColorTransformWithAlpha.h"
#include "swf/SwfMatrix.h"

namespace quillora {

class SwfOutputBuffer;
class SwfReader;

// One character of a button: in which states it shows, where and how. Owned by its
// button; the colour transform exists in DefineButton2 only.
struct ButtonRecord {
  static constexpr uint8_t upState = 0x01;
  static constexpr uint8_t overState = 0x02;
  static constexpr uint8_t downState = 0x04;
  // The character is the active area and is never drawn.
  static constexpr uint8_t hitTestState = 0x08;

  // DefineButton form, or with the colour transform (DefineButton2); an absent matrix or
  // colour transform writes nothing.
  void write(SwfOutputBuffer& buffer, bool withColorTransform) const;
  // Reads what follows the states byte, which the button has consumed.
  void read(SwfReader& reader, bool withColorTransform);

  uint8_t states = 0;
  uint16_t characterId = 0;
  uint16_t depth = 1;
  std::unique_ptr<SwfMatrix> matrix;
  std::unique_ptr<SwfColorTransformWithAlpha> colorTransform;
};

}  // namespace quillora
