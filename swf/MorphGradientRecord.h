#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// One colour stop of a morph gradient: ratio and colour at the start and at the end.
class MorphGradientRecord : public SwfRecord {
 public:
  static constexpr int fileBytes = 10;

  MorphGradientRecord() = default;

  uint32_t read(SwfReader& reader) override;
  // An absent colour writes nothing.
  uint32_t write(SwfOutputBuffer& buffer) override;

  uint8_t startRatio = 0;
  uint8_t endRatio = 0;
  std::unique_ptr<SwfRgba> startColor;
  std::unique_ptr<SwfRgba> endColor;
};

}  // namespace quillora
