#pragma once
#include <cstdint>

#include "swf/SwfBitFields.h"
#include "swf/SwfRecord.h"

namespace quillora {

// RECT record, in twips. Always ends on a byte boundary.
class SwfRect : public SwfRecord {
 public:
  SwfRect() = default;
  SwfRect(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax)
      : xmin(xmin), xmax(xmax), ymin(ymin), ymax(ymax) {}
  SwfRect(const SwfRect&) = default;
  SwfRect& operator=(const SwfRect&) = default;

  // Pixels are converted to twips (x 20); a value beyond the twips range saturates.
  void set(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, bool inPixels);
  uint32_t read(SwfReader& reader) override;
  uint32_t write(SwfOutputBuffer& buffer) override;

  int32_t xmin = 0;
  int32_t xmax = 0;
  int32_t ymin = 0;
  int32_t ymax = 0;
};

}  // namespace quillora
