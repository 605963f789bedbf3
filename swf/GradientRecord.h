#pragma once
#include <cstdint>
#include <memory>

#include "swf/SwfRecord.h"
#include "swf/SwfRgba.h"

namespace quillora {

// One colour stop of a gradient: a ratio 0..255 along the gradient and the colour there.
class GradientRecord : public SwfRecord {
 public:
  GradientRecord() = default;
  GradientRecord(uint8_t ratio, const SwfRgba& color, bool withAlpha)
      : color(std::make_unique<SwfRgba>(color)), ratio(ratio), withAlpha(withAlpha) {}

  // Ratio, with-alpha and a copy of the colour.
  GradientRecord& copyFrom(const GradientRecord& other);

  uint32_t read(SwfReader& reader) override;
  // A record without a colour gets a black one (opaque with alpha) and keeps it.
  uint32_t write(SwfOutputBuffer& buffer) override;

  std::unique_ptr<SwfRgba> color;
  uint8_t ratio = 0;
  bool withAlpha = false;
};

}  // namespace quillora
